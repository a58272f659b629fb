#include "exam_keys.h"

#include "keyboard_schemes.h"
#include "settings_model.h"

namespace exam_keys {

QString nameOf(Command c)
{
    static const char *const names[CommandCount] = {"A", "B", "C", "D", "Dui", "Cuo", "ShangTi", "XiaTi", "JiaoJuan",
                                                     "DiYiTi", "ZuiHouTi", "Di41Ti", "WeiDa", "QueRenJiaoJuan", "QueRenKaiShi"};
    return QString::fromLatin1(names[c]);
}

namespace {

// √ or ×: shares the id of an answer letter with the same key; keeps none when its key is one
// of `others`; otherwise its own.
int sharedId(Command self, const std::array<int, CommandCount> &codes, std::initializer_list<Command> others)
{
    bool collides = false;
    for (Command o : others)
        collides = collides || codes[o] == codes[self];
    if (!collides)
        return idOf(self);
    int id = 0;
    for (Command letter : {A, B, C, D})
        if (codes[letter] == codes[self])
            id = idOf(letter);
    return id;
}

} // namespace

std::optional<Plan> examStartPlan(const SettingsModel &settings, QString *unreadable)
{
    std::array<int, CommandCount> codes{};
    for (int c = A; c < QueRenKaiShi; ++c) {
        const std::optional<int> code = keyboard_schemes::ReadShortKeyCode(settings, nameOf(Command(c)));
        if (!code) {
            if (unreadable)
                *unreadable = nameOf(Command(c));
            return std::nullopt;
        }
        codes[c] = *code;
    }
    Plan plan;
    for (int c = A; c < QueRenKaiShi; ++c)
        plan.ids[c] = idOf(Command(c));
    plan.ids[Dui] = sharedId(Dui, codes, {A, B, C, D, Cuo, ShangTi, XiaTi, JiaoJuan});
    plan.ids[Cuo] = sharedId(Cuo, codes, {A, B, C, D, Dui, ShangTi, XiaTi, JiaoJuan});
    // The answer, move, hand-in and confirmation keys keep their key; a jump on one of them,
    // or on the key of an earlier jump, gets none.
    for (Command jump : {DiYiTi, ZuiHouTi, Di41Ti, WeiDa}) {
        bool taken = codes[jump] == codes[QueRenJiaoJuan];
        for (int c = A; c < jump && !taken; ++c)
            taken = codes[c] == codes[jump] && (c <= JiaoJuan || plan.ids[c] != 0);
        if (taken)
            plan.ids[jump] = 0;
    }
    for (int c = A; c < QueRenKaiShi; ++c)
        if (plan.ids[c] == idOf(Command(c)))
            plan.registrations.append({plan.ids[c], codes[c]});
    return plan;
}

QList<Registration> readingKeys(const SettingsModel &settings, const Plan &plan)
{
    const keyboard_schemes::SchemeCodes codes = keyboard_schemes::schemeCodes(settings.number(keys::FangAn), settings);
    const QStringList &names = keyboard_schemes::commands();
    QList<Registration> keys;
    for (auto [name, id] : {std::pair{"LangDu", ReadingToggleId}, {"ChongDu", ReadingRepeatId}}) {
        const std::optional<int> code = codes[names.indexOf(QLatin1String(name))];
        if (!code)
            continue;
        bool taken = false;
        for (const Registration &r : plan.registrations)
            taken = taken || r.virtualKey == *code;
        for (const Registration &r : std::as_const(keys))
            taken = taken || r.virtualKey == *code;
        const std::optional<Registration> confirm = confirmStartKey(settings);
        taken = taken || (confirm && confirm->virtualKey == *code);
        if (!taken)
            keys.append({id, *code});
    }
    return keys;
}

std::optional<Registration> confirmStartKey(const SettingsModel &settings)
{
    const std::optional<int> code = keyboard_schemes::ReadShortKeyCode(settings, nameOf(QueRenKaiShi));
    if (!code)
        return std::nullopt;
    return Registration{idOf(QueRenKaiShi), *code};
}

QList<Action> actionsFor(const QList<int> &pressed, const std::array<int, CommandCount> &ids, const ScreenState &st)
{
    auto on = [&](Command c) { return ids[c] != 0 && pressed.contains(ids[c]); };
    QList<Action> actions;
    for (int letter = 0; letter < 4; ++letter)
        if (on(Command(A + letter)) && st.running && st.choiceQuestion && st.answerEnabled[letter])
            actions << Action{Action::Answer, letter};
    for (auto [command, letter] : {std::pair{Dui, 0}, {Cuo, 1}})
        if (on(command) && st.running && st.judgeQuestion && st.answerEnabled[letter])
            actions << Action{Action::Answer, letter};
    if (on(JiaoJuan)) {
        if (st.running && !st.errorTip && !st.confirmShown)
            actions << Action{Action::HandIn};
        if (st.errorTip && st.errorTipContinueEnabled)
            actions << Action{Action::ErrorTipContinue};
        if (st.resultShown && st.resultCountdown < 8)
            actions << Action{Action::ViewPaper};
    }
    if (st.started) {
        if (on(ShangTi))
            actions << Action{Action::Previous};
        if (on(XiaTi))
            actions << Action{Action::Next};
        if (on(DiYiTi))
            actions << Action{Action::JumpTo, 1};
        if (on(ZuiHouTi))
            actions << Action{Action::JumpTo, st.questionCount};
        if (on(Di41Ti) && st.questionCount > 41)
            actions << Action{Action::JumpTo, 41};
        if (on(WeiDa) && st.firstUnanswered > 0)
            actions << Action{Action::JumpTo, st.firstUnanswered};
    }
    if (on(QueRenKaiShi) && st.noticeShown)
        actions << Action{Action::ConfirmStart};
    if (on(QueRenJiaoJuan) && st.confirmShown) {
        if (!st.failPrompt)
            actions << Action{Action::ConfirmHandIn};
        else if (!st.errorTip)
            actions << Action{Action::ContinueExam};
    }
    return actions;
}

} // namespace exam_keys
