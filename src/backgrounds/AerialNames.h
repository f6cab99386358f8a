#pragma once

#include <QHash>
#include <QString>

// The display names of the aerial catalog: the "zh_CN" entry of the system's names table (a
// property list, XML or binary, from language code to name key to name). Only Chinese is read,
// whatever the interface language, because that is the table the catalog's titles come from.
class AerialNames {
public:
    // The names in the table file under the manifest folder; empty when the file is missing,
    // unreadable or not of that form.
    static QHash<QString, QString> read(const QString& manifestFolder);
    // The same from the file's bytes.
    static QHash<QString, QString> parse(const QByteArray& table);
};
