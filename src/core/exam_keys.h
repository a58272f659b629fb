#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

class SettingsModel;

// The exam's keypad commands: which ShortKey code each has, which id a key press reports,
// and which keys are taken for the exam.
namespace exam_keys {

// In the order the exam reads them; the id of a command is its position + 1.
enum Command {
    A, B, C, D, Dui, Cuo, ShangTi, XiaTi, JiaoJuan, DiYiTi, ZuiHouTi, Di41Ti, WeiDa, QueRenJiaoJuan, QueRenKaiShi,
    CommandCount
};
inline constexpr int idOf(Command c) { return c + 1; }
// The ShortKey name of a command ("A", "Dui", "QueRenKaiShi" …).
QString nameOf(Command c);

struct Registration
{
    int id;
    int virtualKey;
};

struct Plan
{
    // The id each command answers to; 0 when it has none. √ and × take the id of the answer
    // letter with the same key, and none when their key belongs to another command. A jump
    // (first, last, 41st, first unanswered question) on the key of an answer, a move, the
    // hand-in or its confirmation has none either: a key does one thing in a running exam.
    std::array<int, CommandCount> ids{};
    // The keys to take at exam start, in order (confirm-start is taken when the window shows).
    QList<Registration> registrations;
};

// The plan of the stored codes; nullopt, with the name of the first unreadable command, when
// a code cannot be read (then no key is taken at all).
std::optional<Plan> examStartPlan(const SettingsModel &settings, QString *unreadable = nullptr);

// Reading aloud in the exam: the "朗读" switch and the repeat key of the chosen scheme, taken
// beside the exam's own keys. A key the plan already takes stays with its command.
inline constexpr int ReadingToggleId = 101;
inline constexpr int ReadingRepeatId = 102;
QList<Registration> readingKeys(const SettingsModel &settings, const Plan &plan);

// The confirm-start key, taken when the exam window shows.
std::optional<Registration> confirmStartKey(const SettingsModel &settings);

// What the exam screen shows when a registered key is pressed.
struct ScreenState
{
    bool started = false;          // a paper has been drawn
    bool running = false;          // and not handed in
    bool choiceQuestion = false;   // the letter buttons answer
    bool judgeQuestion = false;    // √ and × answer
    std::array<bool, 4> answerEnabled{};
    bool errorTip = false;
    bool errorTipContinueEnabled = false;
    bool confirmShown = false;
    bool failPrompt = false;       // the confirmation shows as the fail prompt
    bool resultShown = false;
    int resultCountdown = 0;
    bool noticeShown = false;
    int questionCount = 0;
    int firstUnanswered = 0;       // 0: none
};

// One thing a key press does.
struct Action
{
    enum Kind { Answer, HandIn, ErrorTipContinue, ViewPaper, Previous, Next, JumpTo, ConfirmStart, ConfirmHandIn, ContinueExam } kind;
    int arg = 0;                   // the answer button (0–3) or the question to jump to
    bool operator==(const Action &) const = default;
};

// The actions of the pressed ids, in order. Every condition is read from the state before
// any action runs, so that one key never opens a panel and confirms it in the same press.
// On the fail prompt, which the learner did not ask for, the confirm key continues the exam
// (once the error tip is gone); handing in stays the hand-in key's, then the confirm key's.
QList<Action> actionsFor(const QList<int> &pressedIds, const std::array<int, CommandCount> &ids, const ScreenState &state);

} // namespace exam_keys
