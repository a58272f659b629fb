#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <array>
#include <optional>

class SettingsModel;

// The keypad schemes of the ShortKey section: five fixed ones and a custom one, the values
// they store, and the keys the practice window answers to.
namespace keyboard_schemes {

// The fifteen commands in the order of the settings window's boxes, then the three keys of
// reading aloud (ReadingCommand).
const QStringList &commands();

// The nine commands a fixed scheme writes, with their labels and codes per scheme 1–5.
struct FixedKey
{
    const char *command;
    const char *label;
    std::array<int, 5> codes;
};
const QList<FixedKey> &fixedKeys();

// "code|label" values a fixed scheme (1–5) writes: command → value.
QList<QPair<QString, QString>> fixedSchemeValues(int scheme);

// The sixteen keypad labels of a scheme 1–6, in the order "/", "*", "-", 7, 8, 9, "+", 4, 5, 6,
// 1, 2, 3, 0, ".", Enter.
std::array<QString, 16> keypadLabels(int scheme);

// The text after the first "|" of a stored value (the whole value without a bar).
QString ReadShortKeyLabel(const SettingsModel &settings, const QString &command);
// The code before the first "|"; nullopt when it is not a whole number.
std::optional<int> ReadShortKeyCode(const SettingsModel &settings, const QString &command);

// What each command is called on the settings page ("A", "√", "上题", "第一题" …), in the order
// of commands().
const QStringList &commandCaptions();

using SchemeCodes = std::array<std::optional<int>, 18>;
// The codes a scheme 1–6 gives the commands, in the order of commands(): a fixed scheme's nine
// over the stored values of the others, and its reading keys where they are free; the custom
// scheme the stored values. nullopt where a value cannot be read or a key is not free.
SchemeCodes schemeCodes(int scheme, const SettingsModel &settings);
// A key that would carry two commands in an exam, as the message that names them and the key;
// empty when every key does one thing. Allowed to share: √ or × with one answer letter (one
// key answers either kind of question), hand-in with its confirmation (press, then press
// again), and confirm-start with any key (it acts only before the exam starts).
QString keyClash(const SchemeCodes &codes);

// Reading aloud: the "朗读" switch, reading the question again, reading the explanation.
enum class ReadingCommand { None, Toggle, Repeat, Explanation };
// Their ShortKey names ("LangDu", "ChongDu", "DuTiJie") and, for the fixed schemes 1–5, the
// keypad key each takes: one the scheme leaves free ("7", "8", "9" in scheme 1). A key the
// learner gave another command (the jumps are kept from the custom editor) stays with it, and
// the reading command then has no key in that scheme.
struct ReadingKey
{
    ReadingCommand command;
    const char *name;
    std::array<int, 5> codes;
};
const QList<ReadingKey> &readingKeys();
// The reading command of a released key in a scheme 1–6; None for any other key.
ReadingCommand readingCommandOf(const QString &scheme, int code, const SettingsModel &settings);
// The key of a reading command in a scheme, as a learner reads it ("小键盘7"); empty when none.
QString readingKeyName(const QString &scheme, ReadingCommand command, const SettingsModel &settings);

enum class PracticeButton { A, B, C, D, Previous, Next };

// The buttons a released key clicks in the practice window, in order. `choice` is true while
// the letter buttons show (single and multiple choice), false for true/false questions.
// Scheme 6 reads the stored codes of the custom scheme.
QList<PracticeButton> DispatchPracticeKey(const QString &scheme, int code, bool choice, const SettingsModel &settings);

} // namespace keyboard_schemes

// Windows virtual-key codes (as stored in ShortKey) against this platform's keys.
namespace key_codes {

// The virtual-key code of an X11 keysym; the keypad counts as digits with or without NumLock.
// 0 when the key has no code we use.
int virtualKeyFromKeysym(quint32 keysym);
// The keysyms that stand for a virtual-key code (for a key grab); empty when none.
QList<quint32> keysymsForVirtualKey(int virtualKey);
// The virtual-key code of a Qt key event.
int virtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key (and keypad modifier) of a virtual-key code, with the text it types; key 0 when
// none. Used to hand a grabbed key to one of our own dialogs.
struct QtKey
{
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
QtKey qtKeyFromVirtualKey(int virtualKey);

// A short name of a key as a learner reads it ("小键盘7", "Enter", "F2").
QString keyName(int virtualKey);

} // namespace key_codes
