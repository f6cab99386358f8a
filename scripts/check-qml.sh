#!/usr/bin/env bash
# Fails when qmllint warns about any QML file under src/. Usage: check-qml.sh BUILD_DIR (built, so
# the modules' type files are in BUILD_DIR/qml).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
cd "$root"
# deferred-property-id: our controls derive from the Basic style's bare templates, which have no
# content of their own that an immediate contentItem would replace, so naming its parts costs
# nothing.
git ls-files -z 'src/*.qml' | xargs -0 /usr/lib/qt6/bin/qmllint -I "$build/qml" \
    --deferred-property-id disable
