#include "ini_file.h"

#include "gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool isSectionLine(const QString &trimmed, QString *name)
{
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool isKeyLine(const QString &line, QString *key, QString *value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

} // namespace

IniFile::LoadResult IniFile::load(const QString &path)
{
    m_lines.clear();
    m_newline = QStringLiteral("\r\n");
    QFile file(path);
    if (!file.exists())
        return LoadResult::Missing;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return LoadResult::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return LoadResult::Unreadable;
    QString text = gbk::decode(bytes);
    if (!text.contains(QLatin1String("\r\n")) && text.contains(QLatin1Char('\n')))
        m_newline = QStringLiteral("\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast(); // the final line break
    return LoadResult::Loaded;
}

bool IniFile::save(const QString &path) const
{
    QString text = m_lines.join(m_newline);
    if (!m_lines.isEmpty())
        text += m_newline;
    bool encoded = false;
    const QByteArray bytes = gbk::encode(text, &encoded);
    if (!encoded)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

IniFile::Found IniFile::find(const QString &section, const QString &key) const
{
    Found found;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        QString name;
        if (isSectionLine(line.trimmed(), &name)) {
            if (inSection)
                break; // the first matching section is the one that counts
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                found.sectionLine = i;
            continue;
        }
        if (!inSection)
            continue;
        QString k;
        if (isKeyLine(line, &k, nullptr)) {
            found.lastKeyLine = i;
            if (found.keyLine < 0 && k.compare(key, Qt::CaseInsensitive) == 0)
                found.keyLine = i;
        }
    }
    return found;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    const Found f = find(section, key);
    if (f.keyLine < 0)
        return {};
    QString k, v;
    isKeyLine(m_lines.at(f.keyLine), &k, &v);
    return v.isNull() ? QStringLiteral("") : v;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const Found f = find(section, key);
    if (f.keyLine >= 0) {
        QString k;
        isKeyLine(m_lines.at(f.keyLine), &k, nullptr);
        m_lines[f.keyLine] = k + QLatin1Char('=') + value;
        return;
    }
    const QString line = key + QLatin1Char('=') + value;
    if (f.sectionLine >= 0) {
        const int after = f.lastKeyLine >= 0 ? f.lastKeyLine : f.sectionLine;
        m_lines.insert(after + 1, line);
        return;
    }
    if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
        m_lines.append(QString());
    m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    m_lines.append(line);
}
