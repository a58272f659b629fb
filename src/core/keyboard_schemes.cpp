#include "keyboard_schemes.h"

#include "settings_model.h"

namespace keyboard_schemes {

namespace {
bool isReadingCommand(const QString &name);
}

const QStringList &commands()
{
    static const QStringList list{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                  QStringLiteral("Dui"), QStringLiteral("Cuo"), QStringLiteral("ShangTi"), QStringLiteral("XiaTi"),
                                  QStringLiteral("JiaoJuan"), QStringLiteral("DiYiTi"), QStringLiteral("ZuiHouTi"),
                                  QStringLiteral("Di41Ti"), QStringLiteral("WeiDa"), QStringLiteral("QueRenKaiShi"),
                                  QStringLiteral("QueRenJiaoJuan"), QStringLiteral("LangDu"), QStringLiteral("ChongDu"),
                                  QStringLiteral("DuTiJie")};
    return list;
}

const QStringList &commandCaptions()
{
    static const QStringList list{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                  QStringLiteral("√"), QStringLiteral("×"), QStringLiteral("上题"), QStringLiteral("下题"),
                                  QStringLiteral("交卷"), QStringLiteral("第一题"), QStringLiteral("最后题"),
                                  QStringLiteral("第41题"), QStringLiteral("未答题"), QStringLiteral("确认开始"),
                                  QStringLiteral("确认交卷"), QStringLiteral("朗读"), QStringLiteral("重读"),
                                  QStringLiteral("读题解")};
    return list;
}

SchemeCodes schemeCodes(int scheme, const SettingsModel &settings)
{
    SchemeCodes codes;
    const QStringList &names = commands();
    for (int i = 0; i < names.size(); ++i)
        codes[i] = ReadShortKeyCode(settings, names.at(i));
    if (scheme >= 1 && scheme <= 5) {
        for (const FixedKey &k : fixedKeys())
            codes[names.indexOf(QLatin1String(k.command))] = k.codes[scheme - 1];
        // A reading key takes its keypad key only when no other command has it.
        for (const ReadingKey &k : readingKeys()) {
            const qsizetype index = names.indexOf(QLatin1String(k.name));
            if (index < 0)
                continue;
            const int code = k.codes[scheme - 1];
            bool taken = false;
            for (qsizetype i = 0; i < names.size(); ++i)
                taken = taken || (i != index && codes[i] == code && !isReadingCommand(names.at(i)));
            codes[index] = taken ? std::nullopt : std::optional<int>(code);
        }
    }
    return codes;
}

const QList<ReadingKey> &readingKeys()
{
    using R = ReadingCommand;
    // Scheme 1 leaves 7, 8, 9 free; scheme 2 1, 2, 3; scheme 3 0, 2, 5; scheme 4 0, 2, "+";
    // scheme 5 7, 8, 9.
    static const QList<ReadingKey> keys{
        {R::Toggle, "LangDu", {103, 97, 96, 96, 103}},
        {R::Repeat, "ChongDu", {104, 98, 98, 98, 104}},
        {R::Explanation, "DuTiJie", {105, 99, 101, 107, 105}},
    };
    return keys;
}

namespace {
bool isReadingCommand(const QString &name)
{
    for (const ReadingKey &k : readingKeys())
        if (name == QLatin1String(k.name))
            return true;
    return false;
}
} // namespace

ReadingCommand readingCommandOf(const QString &scheme, int code, const SettingsModel &settings)
{
    const int s = scheme.trimmed().toInt();
    if (s < 1 || s > 6)
        return ReadingCommand::None;
    const SchemeCodes codes = schemeCodes(s, settings);
    for (const ReadingKey &k : readingKeys())
        if (codes[commands().indexOf(QLatin1String(k.name))] == code)
            return k.command;
    return ReadingCommand::None;
}

QString readingKeyName(const QString &scheme, ReadingCommand command, const SettingsModel &settings)
{
    const int s = scheme.trimmed().toInt();
    if (s < 1 || s > 6)
        return {};
    const SchemeCodes codes = schemeCodes(s, settings);
    for (const ReadingKey &k : readingKeys())
        if (k.command == command && codes[commands().indexOf(QLatin1String(k.name))])
            return key_codes::keyName(*codes[commands().indexOf(QLatin1String(k.name))]);
    return {};
}

QString keyClash(const SchemeCodes &codes)
{
    const QStringList &names = commands();
    auto is = [&](int i, const char *name) { return names.at(i) == QLatin1String(name); };
    auto isLetter = [&](int i) { return is(i, "A") || is(i, "B") || is(i, "C") || is(i, "D"); };
    auto mayShare = [&](int i, int j) {
        if (is(i, "QueRenKaiShi") || is(j, "QueRenKaiShi"))
            return true;
        if ((is(i, "Dui") || is(i, "Cuo")) && isLetter(j))
            return true;
        if ((is(j, "Dui") || is(j, "Cuo")) && isLetter(i))
            return true;
        return (is(i, "JiaoJuan") && is(j, "QueRenJiaoJuan")) || (is(j, "JiaoJuan") && is(i, "QueRenJiaoJuan"));
    };
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            if (codes[i] && codes[j] && *codes[i] == *codes[j] && !mayShare(i, j))
                return QStringLiteral("“%1”和“%2”都用了%3键，一个键只能有一个功能，请换一个键。")
                    .arg(commandCaptions().at(i), commandCaptions().at(j), key_codes::keyName(*codes[i]));
    return {};
}

const QList<FixedKey> &fixedKeys()
{
    static const QList<FixedKey> keys{
        {"A", "1", {97, 103, 103, 103, 97}},
        {"B", "2", {98, 104, 104, 104, 98}},
        {"C", "3", {99, 105, 105, 105, 99}},
        {"D", "5", {101, 101, 107, 100, 96}},
        {"Dui", "4", {100, 100, 100, 97, 97}},
        {"Cuo", "6", {102, 102, 102, 99, 98}},
        {"ShangTi", "-", {109, 109, 97, 101, 109}},
        {"XiaTi", "+", {107, 107, 99, 102, 107}},
        {"JiaoJuan", "/", {111, 96, 109, 111, 13}},
    };
    return keys;
}

QList<QPair<QString, QString>> fixedSchemeValues(int scheme)
{
    QList<QPair<QString, QString>> values;
    if (scheme < 1 || scheme > 5)
        return values;
    for (const FixedKey &k : fixedKeys())
        values << qMakePair(QString::fromLatin1(k.command),
                            QStringLiteral("%1|%2").arg(k.codes[scheme - 1]).arg(QString::fromLatin1(k.label)));
    return values;
}

std::array<QString, 16> keypadLabels(int scheme)
{
    // Rows: "/", "*", "-", 7, 8, 9, "+", 4, 5, 6, 1, 2, 3, 0, ".", Enter; columns: schemes 1–6.
    static const char *const table[16][6] = {
        {"交卷", "", "", "交卷", "", ""},
        {"", "", "", "", "", ""},
        {"上题", "上题", "交卷", "", "上题", ""},
        {"", "A", "A", "A", "", ""},
        {"", "B", "B", "B", "", ""},
        {"", "C", "C", "C", "", ""},
        {"下题", "下题", "D", "", "下题", ""},
        {"√", "√", "√", "D", "", ""},
        {"D", "D", "", "上题", "", ""},
        {"×", "×", "×", "下题", "", ""},
        {"A", "", "上题", "√", "A √", ""},
        {"B", "", "", "", "B ×", ""},
        {"C", "", "下题", "×", "C", ""},
        {"", "交卷", "", "", "D", ""},
        {"", "", "", "", "", ""},
        {"", "", "确定", "确定", "交卷", ""},
    };
    std::array<QString, 16> labels;
    if (scheme < 1 || scheme > 6)
        return labels;
    for (int i = 0; i < 16; ++i)
        labels[i] = QString::fromUtf8(table[i][scheme - 1]);
    return labels;
}

QString ReadShortKeyLabel(const SettingsModel &settings, const QString &command)
{
    const QString value = settings.text(keys::named(QLatin1String(keys::ShortKeySection), command));
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    return bar < 0 ? value : value.mid(bar + 1);
}

std::optional<int> ReadShortKeyCode(const SettingsModel &settings, const QString &command)
{
    const QString value = settings.text(keys::named(QLatin1String(keys::ShortKeySection), command));
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    bool ok = false;
    const int code = value.left(bar < 0 ? value.size() : bar).trimmed().toInt(&ok);
    return ok ? std::optional<int>(code) : std::nullopt;
}

QList<PracticeButton> DispatchPracticeKey(const QString &scheme, int code, bool choice, const SettingsModel &settings)
{
    using B = PracticeButton;
    struct Row
    {
        int code;
        B button;
    };
    QList<Row> choiceKeys, judgeKeys, either;
    const int s = scheme.trimmed().toInt();
    switch (s) {
    case 1:
        choiceKeys = {{97, B::A}, {98, B::B}, {99, B::C}, {101, B::D}};
        judgeKeys = {{100, B::C}, {102, B::D}};
        either = {{107, B::Next}, {109, B::Previous}};
        break;
    case 2:
        choiceKeys = {{103, B::A}, {104, B::B}, {105, B::C}, {101, B::D}};
        judgeKeys = {{100, B::C}, {102, B::D}};
        either = {{107, B::Next}, {109, B::Previous}};
        break;
    case 3:
        choiceKeys = {{103, B::A}, {104, B::B}, {105, B::C}, {107, B::D}};
        judgeKeys = {{100, B::C}, {102, B::D}};
        either = {{97, B::Previous}, {99, B::Next}};
        break;
    case 4:
        choiceKeys = {{100, B::D}, {103, B::A}, {104, B::B}, {105, B::C}};
        judgeKeys = {{97, B::C}, {99, B::D}};
        either = {{101, B::Previous}, {102, B::Next}};
        break;
    case 5:
        choiceKeys = {{97, B::A}, {98, B::B}};
        judgeKeys = {{97, B::C}, {98, B::D}};
        either = {{96, B::D}, {99, B::C}, {107, B::Next}, {109, B::Previous}};
        break;
    case 6: {
        auto code = [&](const char *command) { return ReadShortKeyCode(settings, QLatin1String(command)).value_or(-1); };
        choiceKeys = {{code("A"), B::A}, {code("B"), B::B}, {code("C"), B::C}, {code("D"), B::D}};
        judgeKeys = {{code("Dui"), B::C}, {code("Cuo"), B::D}};
        either = {{code("ShangTi"), B::Previous}, {code("XiaTi"), B::Next}};
        break;
    }
    default:
        break;
    }
    QList<B> pressed;
    for (const Row &r : choice ? choiceKeys : judgeKeys)
        if (r.code == code)
            pressed << r.button;
    for (const Row &r : either)
        if (r.code == code)
            pressed << r.button;
    return pressed;
}

} // namespace keyboard_schemes

namespace key_codes {

namespace {

struct Pair
{
    quint32 keysym;
    int vk;
};

// X11 keysyms (X11/keysymdef.h) and their virtual-key codes.
const Pair Pairs[] = {
    // keypad with NumLock on, then the same keys with NumLock off
    {0xffb0, 96}, {0xffb1, 97}, {0xffb2, 98}, {0xffb3, 99}, {0xffb4, 100},
    {0xffb5, 101}, {0xffb6, 102}, {0xffb7, 103}, {0xffb8, 104}, {0xffb9, 105},
    {0xff9e, 96}, {0xff9c, 97}, {0xff99, 98}, {0xff9b, 99}, {0xff96, 100},
    {0xff9d, 101}, {0xff98, 102}, {0xff95, 103}, {0xff97, 104}, {0xff9a, 105},
    {0xffaa, 106}, {0xffab, 107}, {0xffad, 109}, {0xffae, 110}, {0xff9f, 110}, {0xffaf, 111},
    {0xff0d, 13}, {0xff8d, 13}, {0xff08, 8}, {0xff09, 9}, {0xff1b, 27}, {0x0020, 32},
    {0xff51, 37}, {0xff52, 38}, {0xff53, 39}, {0xff54, 40},
    {0xff55, 33}, {0xff56, 34}, {0xff57, 35}, {0xff50, 36}, {0xff63, 45}, {0xffff, 46},
};

} // namespace

int virtualKeyFromKeysym(quint32 keysym)
{
    for (const Pair &p : Pairs)
        if (p.keysym == keysym)
            return p.vk;
    if (keysym >= 0x30 && keysym <= 0x39) // digits
        return static_cast<int>(keysym);
    if (keysym >= 0x41 && keysym <= 0x5a) // letters, either case
        return static_cast<int>(keysym);
    if (keysym >= 0x61 && keysym <= 0x7a)
        return static_cast<int>(keysym - 0x20);
    if (keysym >= 0xffbe && keysym <= 0xffc9) // F1–F12
        return static_cast<int>(keysym - 0xffbe + 112);
    return 0;
}

QList<quint32> keysymsForVirtualKey(int vk)
{
    QList<quint32> keysyms;
    for (const Pair &p : Pairs)
        if (p.vk == vk)
            keysyms << p.keysym;
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5a))
        keysyms << static_cast<quint32>(vk);
    if (vk >= 112 && vk <= 123)
        keysyms << static_cast<quint32>(vk - 112 + 0xffbe);
    return keysyms;
}

int virtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Insert: return 96;
        case Qt::Key_End: return 97;
        case Qt::Key_Down: return 98;
        case Qt::Key_PageDown: return 99;
        case Qt::Key_Left: return 100;
        case Qt::Key_Clear: return 101;
        case Qt::Key_Right: return 102;
        case Qt::Key_Home: return 103;
        case Qt::Key_Up: return 104;
        case Qt::Key_PageUp: return 105;
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period:
        case Qt::Key_Delete: return 110;
        case Qt::Key_Slash: return 111;
        case Qt::Key_Enter: return 13;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Minus: return 189;
    default: break;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // Qt's codes equal the ASCII upper case, as the virtual keys do
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return 112 + (key - Qt::Key_F1);
    return 0;
}

QtKey qtKeyFromVirtualKey(int vk)
{
    if (vk >= 96 && vk <= 105)
        return {Qt::Key_0 + (vk - 96), Qt::KeypadModifier, QString::number(vk - 96)};
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5a))
        return {vk, Qt::NoModifier, QString(QChar(vk)).toLower()};
    if (vk >= 112 && vk <= 123)
        return {Qt::Key_F1 + (vk - 112), Qt::NoModifier, {}};
    switch (vk) {
    case 13: return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
    case 8: return {Qt::Key_Backspace, Qt::NoModifier, {}};
    case 9: return {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
    case 27: return {Qt::Key_Escape, Qt::NoModifier, {}};
    case 32: return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
    case 33: return {Qt::Key_PageUp, Qt::NoModifier, {}};
    case 34: return {Qt::Key_PageDown, Qt::NoModifier, {}};
    case 35: return {Qt::Key_End, Qt::NoModifier, {}};
    case 36: return {Qt::Key_Home, Qt::NoModifier, {}};
    case 37: return {Qt::Key_Left, Qt::NoModifier, {}};
    case 38: return {Qt::Key_Up, Qt::NoModifier, {}};
    case 39: return {Qt::Key_Right, Qt::NoModifier, {}};
    case 40: return {Qt::Key_Down, Qt::NoModifier, {}};
    case 45: return {Qt::Key_Insert, Qt::NoModifier, {}};
    case 46: return {Qt::Key_Delete, Qt::NoModifier, {}};
    case 106: return {Qt::Key_Asterisk, Qt::KeypadModifier, QStringLiteral("*")};
    case 107: return {Qt::Key_Plus, Qt::KeypadModifier, QStringLiteral("+")};
    case 109: return {Qt::Key_Minus, Qt::KeypadModifier, QStringLiteral("-")};
    case 110: return {Qt::Key_Period, Qt::KeypadModifier, QStringLiteral(".")};
    case 111: return {Qt::Key_Slash, Qt::KeypadModifier, QStringLiteral("/")};
    default: return {};
    }
}

QString keyName(int vk)
{
    if (vk >= 96 && vk <= 105)
        return QStringLiteral("小键盘%1").arg(vk - 96);
    if ((vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5a))
        return QString(QChar(vk));
    if (vk >= 112 && vk <= 123)
        return QStringLiteral("F%1").arg(vk - 111);
    switch (vk) {
    case 13: return QStringLiteral("Enter");
    case 32: return QStringLiteral("空格");
    case 33: return QStringLiteral("PgUp");
    case 34: return QStringLiteral("PgDn");
    case 35: return QStringLiteral("End");
    case 36: return QStringLiteral("Home");
    case 37: return QStringLiteral("←");
    case 38: return QStringLiteral("↑");
    case 39: return QStringLiteral("→");
    case 40: return QStringLiteral("↓");
    case 106: return QStringLiteral("小键盘*");
    case 107: return QStringLiteral("小键盘+");
    case 109: return QStringLiteral("小键盘-");
    case 110: return QStringLiteral("小键盘.");
    case 111: return QStringLiteral("小键盘/");
    default: return QStringLiteral("代码%1").arg(vk);
    }
}

} // namespace key_codes
