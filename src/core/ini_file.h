#pragma once

#include <QString>
#include <QStringList>

// A Windows-style initialisation file held as its lines, so that changing one value keeps
// every other line, comment and the order of the file. Sections and keys match without
// regard to letter case. Text on disk is GBK.
class IniFile
{
public:
    enum class LoadResult { Loaded, Missing, Unreadable };

    // Reads the file. A missing file gives an empty document.
    LoadResult load(const QString &path);

    // Writes the whole file through a temporary file and a rename, so a crash mid-write
    // leaves the old file whole. False when it cannot be written or a value has no GBK form.
    bool save(const QString &path) const;

    // The value, or a null string when the section or key is absent.
    QString value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QString &value);

    const QStringList &lines() const { return m_lines; }

private:
    struct Found { int sectionLine = -1; int keyLine = -1; int lastKeyLine = -1; };
    Found find(const QString &section, const QString &key) const;

    QStringList m_lines;
    QString m_newline = QStringLiteral("\r\n");
};
