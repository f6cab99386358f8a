#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: an application object for the Qt parts that want one, and
// Qt's messages silenced so that libFuzzer's own output stays readable (FuzzSupport.cpp).
namespace FuzzSupport {

// Runs once before the first input, after the application object is made.
void prepare();

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace FuzzSupport
