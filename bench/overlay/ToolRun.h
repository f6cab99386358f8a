#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs a command line tool to the end; false, with what it said on stderr, when it failed.
bool runTool(const QStringList& command, const QProcessEnvironment& environment, QString& error);
