// The keypad schemes: stored values, keypad labels, the practice key table and key codes.
#include "bank_builder.h"
#include "exam_keys.h"
#include "keyboard_schemes.h"
#include "settings_model.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QtTest>

using keyboard_schemes::PracticeButton;
using Buttons = QList<PracticeButton>;
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(keyboard_schemes::ReadingCommand)

class TestKeyboardSchemes : public QObject
{
    Q_OBJECT
private slots:
    void fixedSchemeValues();
    void keypadLabels();
    void readValues_data();
    void readValues();
    void practiceDispatch_data();
    void practiceDispatch();
    void keyCodes_data();
    void keyCodes();
    void oneCommandPerKey_data();
    void oneCommandPerKey();
    void clashesNamed_data();
    void clashesNamed();
    void readingKeys_data();
    void readingKeys();
    void readingKeysInEveryFixedScheme_data();
    void readingKeysInEveryFixedScheme();
    void readingKeysInTheExam_data();
    void readingKeysInTheExam();
};

namespace {

// Config.ini as a fresh installation has it, with a scheme saved and, on request, the extra
// keys of an older settings file (the jumps on keypad 7, 8, 9 and 0).
std::unique_ptr<SettingsModel> freshSettings(const QTemporaryDir &dir, int scheme, bool oldExtras)
{
    const QString ini = dir.filePath(QStringLiteral("Config.ini"));
    QString error;
    if (!bank_builder::writeConfigIni(QStringLiteral(DRAVENKO_SOURCE_DIR "/content/Config.ini.in"), ini, &error))
        qFatal("%s", qPrintable(error));
    auto settings = std::make_unique<SettingsModel>(ini);
    for (const auto &[command, value] : keyboard_schemes::fixedSchemeValues(scheme))
        storeText(*settings, QStringLiteral("ShortKey"), command, value);
    storeText(*settings, QStringLiteral("ShortKey"), QStringLiteral("FangAn"), QString::number(scheme));
    if (oldExtras)
        for (auto [command, value] : {std::pair{"DiYiTi", "103|7"}, {"Di41Ti", "104|8"}, {"ZuiHouTi", "105|9"}, {"WeiDa", "96|0"}})
            storeText(*settings, QStringLiteral("ShortKey"), QLatin1String(command), QLatin1String(value));
    return settings;
}

} // namespace

void TestKeyboardSchemes::fixedSchemeValues()
{
    const auto two = keyboard_schemes::fixedSchemeValues(2);
    QCOMPARE(two.size(), 9);
    QCOMPARE(two.first(), qMakePair(QStringLiteral("A"), QStringLiteral("103|1")));
    QCOMPARE(two.last(), qMakePair(QStringLiteral("JiaoJuan"), QStringLiteral("96|/")));
    const auto five = keyboard_schemes::fixedSchemeValues(5);
    QCOMPARE(five.at(3), qMakePair(QStringLiteral("D"), QStringLiteral("96|5")));
    QCOMPARE(five.at(8), qMakePair(QStringLiteral("JiaoJuan"), QStringLiteral("13|/")));
    QVERIFY(keyboard_schemes::fixedSchemeValues(6).isEmpty());
}

void TestKeyboardSchemes::keypadLabels()
{
    const auto five = keyboard_schemes::keypadLabels(5);
    QCOMPARE(five[10], QStringLiteral("A √")); // keypad 1
    QCOMPARE(five[15], QStringLiteral("交卷")); // Enter
    const auto three = keyboard_schemes::keypadLabels(3);
    QCOMPARE(three[2], QStringLiteral("交卷")); // "-"
    QCOMPARE(three[6], QStringLiteral("D"));   // "+"
    for (const QString &label : keyboard_schemes::keypadLabels(6))
        QVERIFY(label.isEmpty());
}

void TestKeyboardSchemes::readValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("code"); // -1: none
    QTest::newRow("code and label") << "97|1" << "1" << 97;
    QTest::newRow("arrow") << "38|↑" << "↑" << 38;
    QTest::newRow("bar in the label") << "13|a|b" << "a|b" << 13;
    QTest::newRow("no bar") << "Enter" << "Enter" << -1;
    QTest::newRow("absent") << "" << "" << -1;
}

void TestKeyboardSchemes::readValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, label);
    QFETCH(int, code);
    QTemporaryDir dir;
    SettingsModel settings(dir.filePath(QStringLiteral("Config.ini")));
    if (!stored.isEmpty())
        QVERIFY(storeText(settings, QStringLiteral("ShortKey"), QStringLiteral("ShangTi"), stored));
    QCOMPARE(keyboard_schemes::ReadShortKeyLabel(settings, QStringLiteral("ShangTi")), label);
    QCOMPARE(keyboard_schemes::ReadShortKeyCode(settings, QStringLiteral("ShangTi")).value_or(-1), code);
}

void TestKeyboardSchemes::practiceDispatch_data()
{
    using B = PracticeButton;
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<int>("code");
    QTest::addColumn<Buttons>("choice");
    QTest::addColumn<Buttons>("judge");
    struct Row
    {
        const char *scheme;
        int code;
        Buttons choice;
        Buttons judge;
    };
    const QList<Row> rows{
        {"1", 97, {B::A}, {}}, {"1", 98, {B::B}, {}}, {"1", 99, {B::C}, {}}, {"1", 101, {B::D}, {}},
        {"1", 100, {}, {B::C}}, {"1", 102, {}, {B::D}}, {"1", 107, {B::Next}, {B::Next}}, {"1", 109, {B::Previous}, {B::Previous}},
        {"1", 103, {}, {}},
        {"2", 103, {B::A}, {}}, {"2", 104, {B::B}, {}}, {"2", 105, {B::C}, {}}, {"2", 101, {B::D}, {}},
        {"2", 100, {}, {B::C}}, {"2", 102, {}, {B::D}}, {"2", 107, {B::Next}, {B::Next}}, {"2", 109, {B::Previous}, {B::Previous}},
        {"3", 103, {B::A}, {}}, {"3", 104, {B::B}, {}}, {"3", 105, {B::C}, {}}, {"3", 107, {B::D}, {}},
        {"3", 100, {}, {B::C}}, {"3", 102, {}, {B::D}}, {"3", 97, {B::Previous}, {B::Previous}}, {"3", 99, {B::Next}, {B::Next}},
        {"4", 100, {B::D}, {}}, {"4", 103, {B::A}, {}}, {"4", 104, {B::B}, {}}, {"4", 105, {B::C}, {}},
        {"4", 97, {}, {B::C}}, {"4", 99, {}, {B::D}}, {"4", 101, {B::Previous}, {B::Previous}}, {"4", 102, {B::Next}, {B::Next}},
        {"5", 97, {B::A}, {B::C}}, {"5", 98, {B::B}, {B::D}}, {"5", 96, {B::D}, {B::D}}, {"5", 99, {B::C}, {B::C}},
        {"5", 107, {B::Next}, {B::Next}}, {"5", 109, {B::Previous}, {B::Previous}},
        // the custom scheme of the fixture below: A=49, B=50, C=51, D=52, Dui=49, Cuo=50, ShangTi=38, XiaTi=40
        {"6", 49, {B::A}, {B::C}}, {"6", 50, {B::B}, {B::D}}, {"6", 52, {B::D}, {}}, {"6", 38, {B::Previous}, {B::Previous}},
        {"6", 40, {B::Next}, {B::Next}}, {"6", 97, {}, {}},
        {"0", 97, {}, {}}, {"", 97, {}, {}},
    };
    for (const Row &r : rows)
        QTest::addRow("scheme %s key %d", r.scheme, r.code) << QString::fromLatin1(r.scheme) << r.code << r.choice << r.judge;
}

void TestKeyboardSchemes::practiceDispatch()
{
    QFETCH(QString, scheme);
    QFETCH(int, code);
    QFETCH(Buttons, choice);
    QFETCH(Buttons, judge);
    QTemporaryDir dir;
    SettingsModel settings(dir.filePath(QStringLiteral("Config.ini")));
    const QList<QPair<const char *, const char *>> custom{{"A", "49|1"}, {"B", "50|2"}, {"C", "51|3"}, {"D", "52|4"},
                                                         {"Dui", "49|1"}, {"Cuo", "50|2"}, {"ShangTi", "38|↑"}, {"XiaTi", "40|↓"}};
    for (const auto &[command, value] : custom)
        storeText(settings, QStringLiteral("ShortKey"), QLatin1String(command), QString::fromUtf8(value));
    QCOMPARE(keyboard_schemes::DispatchPracticeKey(scheme, code, true, settings), choice);
    QCOMPARE(keyboard_schemes::DispatchPracticeKey(scheme, code, false, settings), judge);
}

void TestKeyboardSchemes::keyCodes_data()
{
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<int>("vk");
    QTest::newRow("keypad 1, NumLock on") << quint32(0xffb1) << int(Qt::Key_1) << true << 97;
    QTest::newRow("keypad 1, NumLock off") << quint32(0xff9c) << int(Qt::Key_End) << true << 97;
    QTest::newRow("keypad 0") << quint32(0xffb0) << int(Qt::Key_0) << true << 96;
    QTest::newRow("keypad +") << quint32(0xffab) << int(Qt::Key_Plus) << true << 107;
    QTest::newRow("keypad -") << quint32(0xffad) << int(Qt::Key_Minus) << true << 109;
    QTest::newRow("keypad /") << quint32(0xffaf) << int(Qt::Key_Slash) << true << 111;
    QTest::newRow("keypad Enter") << quint32(0xff8d) << int(Qt::Key_Enter) << true << 13;
    QTest::newRow("Return") << quint32(0xff0d) << int(Qt::Key_Return) << false << 13;
    QTest::newRow("up arrow") << quint32(0xff52) << int(Qt::Key_Up) << false << 38;
    QTest::newRow("digit 1 above the letters") << quint32(0x31) << int(Qt::Key_1) << false << 49;
    QTest::newRow("letter a") << quint32(0x61) << int(Qt::Key_A) << false << 65;
    QTest::newRow("F5") << quint32(0xffc2) << int(Qt::Key_F5) << false << 116;
}

void TestKeyboardSchemes::keyCodes()
{
    QFETCH(quint32, keysym);
    QFETCH(int, qtKey);
    QFETCH(bool, keypad);
    QFETCH(int, vk);
    QCOMPARE(key_codes::virtualKeyFromKeysym(keysym), vk);
    QCOMPARE(key_codes::virtualKeyFromQt(qtKey, keypad ? Qt::KeypadModifier : Qt::NoModifier), vk);
    QVERIFY(key_codes::keysymsForVirtualKey(vk).contains(keysym == 0x61 ? 0x41 : keysym));
}



void TestKeyboardSchemes::oneCommandPerKey_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("shipped"); // the shipped extra keys, or those of older settings files
    QTest::addColumn<QString>("losers"); // the jumps that lose their key to another command
    for (int scheme = 1; scheme <= 5; ++scheme)
        QTest::addRow("scheme %d, shipped", scheme) << scheme << true << QString();
    QTest::newRow("scheme 1, old") << 1 << false << QString();
    QTest::newRow("scheme 2, old") << 2 << false << QStringLiteral("DiYiTi ZuiHouTi Di41Ti WeiDa");
    QTest::newRow("scheme 3, old") << 3 << false << QStringLiteral("DiYiTi ZuiHouTi Di41Ti");
    QTest::newRow("scheme 4, old") << 4 << false << QStringLiteral("DiYiTi ZuiHouTi Di41Ti");
    QTest::newRow("scheme 5, old") << 5 << false << QStringLiteral("WeiDa");
}

void TestKeyboardSchemes::oneCommandPerKey()
{
    QFETCH(int, scheme);
    QFETCH(bool, shipped);
    QFETCH(QString, losers);
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Config.ini"));
    QString error;
    QVERIFY2(bank_builder::writeConfigIni(QStringLiteral(DRAVENKO_SOURCE_DIR "/content/Config.ini.in"), ini, &error), qPrintable(error));
    SettingsModel settings(ini);
    for (const auto &[command, value] : keyboard_schemes::fixedSchemeValues(scheme))
        storeText(settings, QStringLiteral("ShortKey"), command, value);
    if (!shipped)
        for (auto [command, value] : {std::pair{"DiYiTi", "103|7"}, {"Di41Ti", "104|8"}, {"ZuiHouTi", "105|9"}, {"WeiDa", "96|0"}})
            storeText(settings, QStringLiteral("ShortKey"), QLatin1String(command), QLatin1String(value));

    // The settings page's rule.
    const QString clash = keyboard_schemes::keyClash(keyboard_schemes::schemeCodes(scheme, settings));
    QCOMPARE(clash.isEmpty(), losers.isEmpty());

    // The exam: every key registered once, and a key's ids never name two things to do.
    const auto plan = exam_keys::examStartPlan(settings);
    QVERIFY(plan);
    QHash<int, int> registeredKeys;
    for (const exam_keys::Registration &r : plan->registrations) {
        QVERIFY2(!registeredKeys.contains(r.virtualKey) || r.virtualKey == 13, qPrintable(QString::number(r.virtualKey)));
        registeredKeys.insert(r.virtualKey, r.id);
    }
    using namespace exam_keys;
    for (Command c : {A, B, C, D, ShangTi, XiaTi, JiaoJuan, QueRenJiaoJuan})
        QCOMPARE(plan->ids[c], idOf(c)); // answers, moves and hand-in keep their keys
    for (Command jump : {DiYiTi, ZuiHouTi, Di41Ti, WeiDa})
        QVERIFY2((plan->ids[jump] == 0) == losers.split(QLatin1Char(' ')).contains(nameOf(jump)), qPrintable(nameOf(jump)));
}

void TestKeyboardSchemes::clashesNamed_data()
{
    QTest::addColumn<QString>("codes"); // the fifteen commands in the settings order
    QTest::addColumn<QString>("message");
    // A B C D √ × 上题 下题 交卷 第一题 最后题 第41题 未答题 确认开始 确认交卷
    QTest::newRow("scheme 5 with the shipped extras")
        << "97 98 99 96 97 98 109 107 13 36 35 106 110 13 13" << QString();
    QTest::newRow("first question on A")
        << "103 104 105 101 100 102 109 107 96 103 35 106 110 13 13"
        << QStringLiteral("“A”和“第一题”都用了小键盘7键，一个键只能有一个功能，请换一个键。");
    QTest::newRow("√ and × on one letter")
        << "97 98 99 96 97 97 109 107 13 36 35 106 110 13 13"
        << QStringLiteral("“√”和“×”都用了小键盘1键，一个键只能有一个功能，请换一个键。");
    QTest::newRow("confirm hand-in on previous")
        << "97 98 99 101 100 102 109 107 111 36 35 106 110 13 109"
        << QStringLiteral("“上题”和“确认交卷”都用了小键盘-键，一个键只能有一个功能，请换一个键。");
    QTest::newRow("confirm start shares any key") << "97 98 99 101 100 102 109 107 111 36 35 106 110 97 13" << QString();
}

void TestKeyboardSchemes::clashesNamed()
{
    QFETCH(QString, codes);
    QFETCH(QString, message);
    keyboard_schemes::SchemeCodes values;
    const QStringList list = codes.split(QLatin1Char(' '));
    for (int i = 0; i < 15; ++i)
        values[i] = list.at(i).toInt();
    QCOMPARE(keyboard_schemes::keyClash(values), message);
}

void TestKeyboardSchemes::readingKeys_data()
{
    using R = keyboard_schemes::ReadingCommand;
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("oldExtras");
    QTest::addColumn<int>("code");
    QTest::addColumn<R>("command");
    struct Row
    {
        int scheme;
        bool old;
        int code;
        R command;
    };
    const QList<Row> rows{
        {1, false, 103, R::Toggle}, {1, false, 104, R::Repeat}, {1, false, 105, R::Explanation}, {1, false, 97, R::None},
        {2, false, 97, R::Toggle}, {2, false, 98, R::Repeat}, {2, false, 99, R::Explanation}, {2, false, 103, R::None},
        {3, false, 96, R::Toggle}, {3, false, 98, R::Repeat}, {3, false, 101, R::Explanation}, {3, false, 107, R::None},
        {4, false, 96, R::Toggle}, {4, false, 98, R::Repeat}, {4, false, 107, R::Explanation}, {4, false, 101, R::None},
        {5, false, 103, R::Toggle}, {5, false, 104, R::Repeat}, {5, false, 105, R::Explanation}, {5, false, 96, R::None},
        // The jumps of an older file keep keypad 7, 8, 9: scheme 1 then has no reading keys.
        {1, true, 103, R::None}, {1, true, 104, R::None}, {1, true, 105, R::None},
        // Scheme 2 has its reading keys on 1, 2, 3, which the old jumps leave alone.
        {2, true, 97, R::Toggle},
        // The custom scheme reads the stored keys: the fresh file has scheme 1's.
        {6, false, 103, R::Toggle}, {6, false, 105, R::Explanation}, {6, false, 96, R::None},
    };
    for (const Row &r : rows)
        QTest::addRow("scheme %d%s key %d", r.scheme, r.old ? " old" : "", r.code) << r.scheme << r.old << r.code << r.command;
}

void TestKeyboardSchemes::readingKeys()
{
    using R = keyboard_schemes::ReadingCommand;
    QFETCH(int, scheme);
    QFETCH(bool, oldExtras);
    QFETCH(int, code);
    QFETCH(R, command);
    QTemporaryDir dir;
    const auto settings = freshSettings(dir, scheme, oldExtras);
    QCOMPARE(keyboard_schemes::readingCommandOf(QString::number(scheme), code, *settings), command);
    // What a reading key does in the practice window it does nowhere else there.
    if (command != R::None) {
        QVERIFY(keyboard_schemes::DispatchPracticeKey(QString::number(scheme), code, true, *settings).isEmpty());
        QVERIFY(keyboard_schemes::DispatchPracticeKey(QString::number(scheme), code, false, *settings).isEmpty());
    }
    // The settings page accepts a fresh file's scheme as it is.
    if (!oldExtras)
        QCOMPARE(keyboard_schemes::keyClash(keyboard_schemes::schemeCodes(scheme, *settings)), QString());
}

void TestKeyboardSchemes::readingKeysInEveryFixedScheme_data()
{
    QTest::addColumn<int>("scheme");
    for (int scheme = 1; scheme <= 5; ++scheme)
        QTest::addRow("scheme %d", scheme) << scheme;
}

void TestKeyboardSchemes::readingKeysInEveryFixedScheme()
{
    using R = keyboard_schemes::ReadingCommand;
    QFETCH(int, scheme);
    QTemporaryDir dir;
    const auto settings = freshSettings(dir, scheme, false);
    const keyboard_schemes::SchemeCodes codes = keyboard_schemes::schemeCodes(scheme, *settings);
    QSet<int> used;
    for (int i = 0; i < 15; ++i)
        if (codes[i])
            used.insert(*codes[i]);
    for (R command : {R::Toggle, R::Repeat, R::Explanation}) {
        const QString name = keyboard_schemes::readingKeyName(QString::number(scheme), command, *settings);
        QVERIFY2(name.startsWith(QStringLiteral("小键盘")), qPrintable(name));
    }
    for (int i = 15; i < 18; ++i) {
        QVERIFY(codes[i]);
        QVERIFY2(!used.contains(*codes[i]), qPrintable(keyboard_schemes::commands().at(i)));
        used.insert(*codes[i]);
    }
    // A custom scheme made from scheme 1 that puts reading on a move key is refused with both names.
    if (scheme != 1)
        return;
    storeText(*settings, QStringLiteral("ShortKey"), QStringLiteral("ChongDu"), QStringLiteral("109|-"));
    QCOMPARE(keyboard_schemes::keyClash(keyboard_schemes::schemeCodes(6, *settings)),
             QStringLiteral("“上题”和“重读”都用了小键盘-键，一个键只能有一个功能，请换一个键。"));
}

void TestKeyboardSchemes::readingKeysInTheExam_data()
{
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("oldExtras");
    QTest::addColumn<QString>("expected"); // "id:code" of the reading keys taken
    QTest::newRow("scheme 1") << 1 << false << "101:103 102:104";
    QTest::newRow("scheme 2") << 2 << false << "101:97 102:98";
    QTest::newRow("scheme 4") << 4 << false << "101:96 102:98";
    QTest::newRow("scheme 5") << 5 << false << "101:103 102:104";
    QTest::newRow("scheme 1, old jumps on 7 and 8") << 1 << true << "";
    QTest::newRow("scheme 2, old jumps") << 2 << true << "101:97 102:98";
}

void TestKeyboardSchemes::readingKeysInTheExam()
{
    QFETCH(int, scheme);
    QFETCH(bool, oldExtras);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const auto settings = freshSettings(dir, scheme, oldExtras);
    const auto plan = exam_keys::examStartPlan(*settings);
    QVERIFY(plan);
    QStringList taken;
    for (const exam_keys::Registration &r : exam_keys::readingKeys(*settings, *plan)) {
        taken << QStringLiteral("%1:%2").arg(r.id).arg(r.virtualKey);
        for (const exam_keys::Registration &own : plan->registrations)
            QVERIFY(own.virtualKey != r.virtualKey);
    }
    QCOMPARE(taken.join(u' '), expected);
}

QTEST_GUILESS_MAIN(TestKeyboardSchemes)
#include "test_keyboard_schemes.moc"
