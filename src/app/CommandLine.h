#pragma once

#include <QString>

#include <optional>

// `kovani VERB …`: each verb is forwarded to the running instance over its session bus service,
// and the process leaves with 0, or with a one-line reason on standard error and 1 (2 for a
// command it does not understand). Plain `kovani`, or Qt's own options, start Kovani instead.
namespace CommandLine {

// The exit status when the process's arguments name a verb, --help or --version; nothing when
// they are for starting Kovani.
std::optional<int> run(int argc, char** argv, const QString& serviceName);

QString usage();

} // namespace CommandLine
