#include "autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads an Exec value back the way a launcher does: string escapes first, then %% and the
// quoting rules of desktop entries. An empty list and *error set when the value breaks them.
QStringList execArguments(const QString &value, QString *error)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size()) {
            *error = QStringLiteral("backslash at the end");
            return {};
        }
        switch (value[i].unicode()) {
        case 's': unescaped += u' '; break;
        case 'n': unescaped += u'\n'; break;
        case 't': unescaped += u'\t'; break;
        case 'r': unescaped += u'\r'; break;
        case '\\': unescaped += u'\\'; break;
        default:
            *error = QStringLiteral("invalid string escape \\%1").arg(value[i]);
            return {};
        }
    }

    QString line;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        if (unescaped[i] != u'%') {
            line += unescaped[i];
        } else if (i + 1 < unescaped.size() && unescaped[i + 1] == u'%') {
            line += u'%';
            ++i;
        } else {
            *error = QStringLiteral("field code in the command line");
            return {};
        }
    }

    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const QString escapable = QStringLiteral("\"`$\\");
    QStringList args;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ') {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            inArgument = true;
            for (++i;; ++i) {
                if (i == line.size()) {
                    *error = QStringLiteral("unterminated quote");
                    return {};
                }
                if (line[i] == u'"')
                    break;
                if (line[i] == u'\\') {
                    if (i + 1 == line.size() || !escapable.contains(line[i + 1])) {
                        *error = QStringLiteral("invalid escape inside quotes");
                        return {};
                    }
                    ++i;
                } else if (escapable.contains(line[i])) {
                    *error = QStringLiteral("unescaped %1 inside quotes").arg(line[i]);
                    return {};
                }
                current += line[i];
            }
        } else if (reserved.contains(c)) {
            *error = QStringLiteral("reserved character %1 outside quotes").arg(c);
            return {};
        } else {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument)
        args << current;
    return args;
}

// The [Desktop Entry] keys of the file; duplicate keys make it invalid.
QHash<QString, QString> readEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    bool inGroup = false;
    for (const QString &line : lines) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (!inGroup || eq <= 0)
            return { { QStringLiteral("!invalid"), line } };
        const QString key = line.left(eq).trimmed();
        if (keys.contains(key))
            return { { QStringLiteral("!duplicate"), key } };
        keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return keys;
}

void writeFile(const QString &path, const QByteArray &data)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

} // namespace

class TestAutostart : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void enableWritesExecutable_data();
    void enableWritesExecutable();
    void enableReplacesAndDisableRemoves();
    void disableWhenAbsent();
    void failures_data();
    void failures();

private:
    QTemporaryDir m_home;
    QString m_config;
};

void TestAutostart::initTestCase()
{
    // Test mode keeps Qt away from the real configuration; a home of our own keeps even the
    // test-mode folders out of the user's home.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QStandardPaths::setTestModeEnabled(true);
    m_config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY2(m_config.startsWith(m_home.path()), qPrintable(m_config));
    QCOMPARE(autostart::entryPath(), m_config + QStringLiteral("/autostart/QxrvAutoStart.desktop"));
}

void TestAutostart::init()
{
    // Every case starts from a configuration folder without autostart entries.
    QDir(m_config).removeRecursively();
    QFile::remove(m_config);
}

void TestAutostart::enableWritesExecutable_data()
{
    QTest::addColumn<QString>("executable");

    QTest::newRow("plain") << QStringLiteral("/opt/dravenko/dravenko");
    QTest::newRow("blank") << QStringLiteral("/home/a user/Dravenko App/dravenko");
    QTest::newRow("double quote") << QStringLiteral("/opt/say \"hi\"/dravenko");
    QTest::newRow("dollar") << QStringLiteral("/opt/$HOME/dravenko");
    QTest::newRow("blank, quote and dollar") << QStringLiteral("/home/x y/\"q\"/$PATH/dravenko");
    QTest::newRow("backslash") << QStringLiteral("/opt/back\\slash/\\\\two");
    QTest::newRow("backtick") << QStringLiteral("/opt/`id`/dravenko");
    QTest::newRow("percent") << QStringLiteral("/opt/100%/%f/dravenko");
    QTest::newRow("shell characters") << QStringLiteral("/opt/a;b&c|d>e<f~g*h?i#j(k)'l/dravenko");
    QTest::newRow("Chinese") << QStringLiteral("/home/张三/驾考 训练/dravenko");
    QTest::newRow("line break and tab") << QStringLiteral("/opt/a\nExec=/bin/false\tb/dravenko");
}

void TestAutostart::enableWritesExecutable()
{
    QFETCH(QString, executable);

    QVERIFY(autostart::set(true, executable));
    const QHash<QString, QString> entry = readEntry(autostart::entryPath());
    QVERIFY2(!entry.contains(QStringLiteral("!invalid")) && !entry.contains(QStringLiteral("!duplicate")),
             qPrintable(entry.value(QStringLiteral("!invalid")) + entry.value(QStringLiteral("!duplicate"))));
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QVERIFY(!entry.value(QStringLiteral("Name")).isEmpty());

    const QString exec = entry.value(QStringLiteral("Exec"));
    QString error;
    const QStringList args = execArguments(exec, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error + QStringLiteral(" in Exec=") + exec));
    QCOMPARE(args, QStringList{ executable });
    // Quoted even where nothing needs it, as the entry is always written.
    QVERIFY2(exec.startsWith(u'"') && exec.endsWith(u'"'), qPrintable(exec));
}

void TestAutostart::enableReplacesAndDisableRemoves()
{
    const QString path = autostart::entryPath();
    const QString neighbour = QFileInfo(path).path() + QStringLiteral("/other.desktop");
    writeFile(neighbour, "[Desktop Entry]\nType=Application\nExec=other\n");

    QVERIFY(autostart::set(true, QStringLiteral("/old/dravenko")));
    QVERIFY(autostart::set(true, QStringLiteral("/new/dravenko")));
    QString error;
    QCOMPARE(execArguments(readEntry(path).value(QStringLiteral("Exec")), &error),
             QStringList{ QStringLiteral("/new/dravenko") });

    QVERIFY(autostart::set(false, QStringLiteral("/new/dravenko")));
    QVERIFY(!QFileInfo::exists(path));
    // Only our own entry goes.
    QVERIFY(QFileInfo::exists(neighbour));
}

void TestAutostart::disableWhenAbsent()
{
    // Neither the entry nor its folder exist.
    QVERIFY(!QFileInfo::exists(QFileInfo(autostart::entryPath()).path()));
    QVERIFY(autostart::set(false, QStringLiteral("/opt/dravenko")));
    QVERIFY(!QFileInfo::exists(autostart::entryPath()));

    // The folder exists, the entry does not.
    QVERIFY(QDir().mkpath(QFileInfo(autostart::entryPath()).path()));
    QVERIFY(autostart::set(false, QStringLiteral("/opt/dravenko")));
}

void TestAutostart::failures_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("blocker"); // relative to the configuration folder
    QTest::addColumn<bool>("blockerIsFile");

    QTest::newRow("enable, autostart is a file") << true << QStringLiteral("autostart") << true;
    QTest::newRow("enable, configuration folder is a file") << true << QString() << true;
    QTest::newRow("enable, entry is a folder") << true << QStringLiteral("autostart/QxrvAutoStart.desktop") << false;
    QTest::newRow("disable, entry is a folder") << false << QStringLiteral("autostart/QxrvAutoStart.desktop") << false;
}

void TestAutostart::failures()
{
    QFETCH(bool, enabled);
    QFETCH(QString, blocker);
    QFETCH(bool, blockerIsFile);

    const QString path = blocker.isEmpty() ? m_config : m_config + u'/' + blocker;
    if (blockerIsFile) {
        writeFile(path, "not a folder\n");
    } else {
        QVERIFY(QDir().mkpath(path));
        writeFile(path + QStringLiteral("/keep"), "keep\n");
    }

    QVERIFY(!autostart::set(enabled, QStringLiteral("/opt/dravenko")));
    // What stood in the way is left as it was.
    QFileInfo info(path);
    if (blockerIsFile) {
        QVERIFY(info.isFile());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("not a folder\n"));
    } else {
        QVERIFY(info.isDir());
        QVERIFY(QFileInfo::exists(path + QStringLiteral("/keep")));
    }
}

QTEST_GUILESS_MAIN(TestAutostart)
#include "test_autostart.moc"
