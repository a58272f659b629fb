/*
 * Runs one practice over the TestIds the repository lists for a PracticeSet, with a 1-based cursor
 * and before-first/after-last flags. After every cursor move, moveWork() rebuilds what the window
 * shows (question, restored answer, explanation, content, marks) and emits moved() and changed().
 * An option click takes a snapshot of the question. judge() compares the answer with the key,
 * plays sounds, records the answer directly or through the AnswerQueue, applies the notebook rule
 * and starts the automatic next. setMode() must run before open() or start(), because it creates
 * the records, notebook and memory objects those paths use.
 */
#include "practice_run.h"

#include "answer_queue.h"
#include "clock.h"
#include "database.h"
#include "memory_states.h"
#include "practice_records.h"
#include "settings_keys.h"
#include "settings_model.h"
#include "text_helpers.h"

#include <QRandomGenerator>

namespace {
const QString Letters = QStringLiteral("ABCD");
const QString Right = QStringLiteral("正确");
const QString Wrong = QStringLiteral("错误");
} // namespace

// For a true/false question, flags 2 and 3 become "正确" and "错误" instead of letters. For example,
// {true,false,true,false} on a choice question gives "AC". The output is always in A–D order.
QString MakeAnswerText(const std::array<bool, 4> &selected, const QString &type)
{
    const bool trueFalse = type == question_types::TrueFalse;
    QString answer;
    if (selected[0])
        answer += QLatin1Char('A');
    if (selected[1])
        answer += QLatin1Char('B');
    if (selected[2])
        answer += trueFalse ? Right : QStringLiteral("C");
    if (selected[3])
        answer += trueFalse ? Wrong : QStringLiteral("D");
    return answer;
}

QList<int> MarkedOptions(const QString &type, const QString &key)
{
    QList<int> lines;
    if (type == question_types::Choice || type == question_types::MultipleChoice) {
        for (int i = 0; i < 4; ++i)
            if (key.contains(Letters.at(i)))
                lines << i;
    } else if (type == question_types::TrueFalse) {
        if (key.contains(Right))
            lines << 0;
        else if (key.contains(Wrong))
            lines << 1;
    }
    return lines;
}

// Part 0 is the stem and parts 1–4 are the options, with missing parts read as empty. For
// "Q#a#bb#c#d", breakWidth 1 and option 1: start = 1 + 1 + 2×1 = 4 and length = 2 + 1 = 3, which
// covers "bb" and its break.
TextSpan SetTestContentColor(int option, const QString &text, int breakWidth)
{
    const QStringList parts = text.split(QLatin1Char('#'));
    auto part = [&](int i) -> QString {
        if (i == 4)   // option D: everything after option C
            return parts.size() > 4 ? parts.mid(4).join(QLatin1Char('#')) : QString();
        return i < parts.size() ? parts.at(i) : QString();
    };
    int start = part(0).size();
    for (int i = 0; i < option; ++i)
        start += part(i + 1).size();
    start += (option + 1) * breakWidth;
    return {start, static_cast<int>(part(option + 1).size()) + breakWidth};
}

QString ContentText(const Question &q)
{
    // Empty content gets no appended options.
    if (q.type == question_types::TrueFalse && !q.content.isEmpty())
        return q.content + QStringLiteral("#正确#错误");
    return q.content;
}

PracticeRun::PracticeRun(Database &db, const QuestionRepository &questions, Clock &clock, QRandomGenerator &random,
                         QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_questions(questions)
    , m_clock(clock)
    , m_random(random)
{
    autoNextTimer.setSingleShot(true);
    autoNextTimer.setInterval(350);
    soundDelayTimer.setSingleShot(true);
    soundDelayTimer.setInterval(400);
    tipKeyDelayTimer.setSingleShot(true);
    tipKeyDelayTimer.setInterval(3000);
    connect(&autoNextTimer, &QTimer::timeout, this, &PracticeRun::autoNextTimeout);
    connect(&soundDelayTimer, &QTimer::timeout, this, &PracticeRun::soundDelayTimeout);
    connect(&tipKeyDelayTimer, &QTimer::timeout, this, &PracticeRun::tipKeyDelayTimeout);
}

PracticeRun::~PracticeRun() = default;

void PracticeRun::setMode(const QString &bankCode, const QString &modeTag, PracticeOptions *options,
                          SettingsModel *settings)
{
    m_bank = bankCode;
    m_tag = modeTag;
    // The built-in options replace a null pointer, so m_options is never null. moveWork() and
    // judge() dereference it without checking.
    m_options = options ? options : &m_designed;
    m_settings = settings;
    // Each call replaces the bank's helper objects, and the old ones are destroyed here.
    m_records = std::make_unique<PracticeRecords>(m_db, bankCode);
    m_notebook = std::make_unique<Notebook>(m_db, bankCode);
    m_memory = std::make_unique<MemoryStates>(m_db, bankCode);
}

bool PracticeRun::isNotebookMode() const
{
    return m_tag == QLatin1String(keys::practice::QiangHuaPage);
}

bool PracticeRun::resumes() const
{
    // A fresh order, or a set that changes with every answer, has no place to come back to.
    return m_tag != QLatin1String(keys::practice::SuiJiPage) && m_tag != QLatin1String(keys::practice::ZhiNengFuXiPage);
}

void PracticeRun::startOnce(QTimer &timer)
{
    // A one-shot timer that is running keeps its interval.
    if (!timer.isActive())
        timer.start();
}

void PracticeRun::readRows(const PracticeSet &set)
{
    // m_opened lets savePosition() write only after a set has been read.
    m_opened = true;
    m_ids = m_questions.idsOf(set);
    // Record number 0 stands for an empty set, and currentTestId() then returns 0.
    m_recNo = m_ids.isEmpty() ? 0 : 1;
    m_bof = true;
    m_eof = m_ids.isEmpty();
}

void PracticeRun::open(const PracticeSet &set)
{
    m_set = set;
    readRows(set);
    moveWork();
}

void PracticeRun::start(const PracticeSet &set, bool clearedOnOpening)
{
    m_started = m_clock.now();
    m_clockRunning = true;
    m_set = set;
    readRows(set);
    if (resumes() && !clearedOnOpening && m_settings) {
        const QString stored = m_settings->text(keys::named(m_tag, keys::practice::processKey(m_bank)));
        if (!stored.isEmpty()) {
            bool ok = false;
            // Unparsable text becomes 1, which fails the range test below and leaves the cursor on
            // the first question.
            int n = stored.trimmed().toInt(&ok);
            if (!ok)
                n = 1;
            // Only positions strictly between 1 and the count are restored. With 10 questions, a
            // stored "10" leaves the cursor on question 1.
            if (n > 1 && n < count()) {
                m_recNo = n;
                m_bof = m_eof = false;
            }
        }
    }
    moveWork();
}

void PracticeRun::savePosition()
{
    // A window closed before its practice started has no position to keep.
    if (!resumes() || !m_settings || m_tag.isEmpty() || !m_opened)
        return;
    // An empty set stores 1, not 0.
    m_settings->write(keys::named(m_tag, keys::practice::processKey(m_bank)), QString::number(m_recNo > 0 ? m_recNo : 1));
}

void PracticeRun::stop()
{
    autoNextTimer.stop();
    soundDelayTimer.stop();
    tipKeyDelayTimer.stop();
    // m_started is kept, but clockText() shows zeros until start() runs again.
    m_clockRunning = false;
}

QString PracticeRun::clockText() const
{
    if (!m_clockRunning)
        return QStringLiteral("00:00:00");
    // A negative difference is clamped to 0, and hours wrap at 24. For example, 90061 s gives 25 %
    // 24 = 1 hour and shows "01:01:01".
    const qint64 s = qMax<qint64>(0, m_started.secsTo(m_clock.now()));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

void PracticeRun::first()
{
    m_recNo = m_ids.isEmpty() ? 0 : 1;
    m_bof = true;
    m_eof = m_ids.isEmpty();
    moveWork();
}

void PracticeRun::prior()
{
    // On the first record only the flag is set, and moveWork() still reads the same question
    // again.
    if (m_recNo <= 1) {
        m_bof = true;
    } else {
        --m_recNo;
        m_bof = m_eof = false;
    }
    moveWork();
}

void PracticeRun::next()
{
    if (m_recNo >= count()) {
        m_eof = true;
    } else {
        ++m_recNo;
        m_bof = m_eof = false;
    }
    moveWork();
}

void PracticeRun::last()
{
    // On an empty set, recNo becomes 0 and both flags are set.
    m_recNo = count();
    m_eof = true;
    m_bof = m_ids.isEmpty();
    moveWork();
}

void PracticeRun::moveTo(int recNo)
{
    // An empty set neither moves nor emits moved().
    if (m_ids.isEmpty())
        return;
    // Out-of-range numbers are clamped. With 10 questions, 0 goes to 1 and 50 goes to 10. Both
    // flags are cleared even at the ends.
    m_recNo = qBound(1, recNo, count());
    m_bof = m_eof = false;
    moveWork();
}

Question PracticeRun::current(bool shuffleOptions) const
{
    if (m_recNo == 0) {
        Question none;
        none.error = QStringLiteral("没有可以显示的试题。");
        return none;
    }
    // moveWork() always asks for the stored order.
    return m_questions.byTestId(currentTestId(), shuffleOptions ? RandomOptionOrder(m_random) : QString());
}

// The work of every move, in its order: explanation emptied, row read, flags cleared, the
// previous answer shown, the explanation, the question text, the key queued for reading.
void PracticeRun::moveWork()
{
    m_explanation.clear();
    // enterEmptyState() emits emptied() and changed() itself, so only moved() follows here.
    if (m_ids.isEmpty()) {
        enterEmptyState();
        emit moved();
        return;
    }
    m_question = current(false);
    if (m_question.isReadable() && !question_types::isKnown(m_question.type))
        m_question.error = QStringLiteral("这道题的题型“%1”无法识别，无法作答。").arg(m_question.type);
    m_selected = {};
    // Resetting the click row keeps a late "选择完毕" from judging this question with the previous
    // question's click. Resetting the memory row makes the first answer of this showing a recall,
    // even on a revisited question.
    m_answeredRow = 0;
    m_memoryRow = 0;
    // The stored answer is restored only with the HuanYuanJieGuo option on. Otherwise the question
    // is shown as unanswered.
    const QString previous = m_records && m_options->on(PracticeOption::HuanYuanJieGuo)
        ? m_records->previousAnswer(m_question.testId)
        : QString();
    setUpAnswer(previous);
    // This runs after setUpAnswer(), which may already have set the explanation under OnlyWrong.
    if (m_options->explainMode() == ExplainMode::EveryQuestion && !m_question.notes.isEmpty())
        m_explanation = m_question.notes;
    drawContent();
    // The key is spoken only after 3000 ms plus the 400 ms key delay, and only if VoiceKey is on,
    // because soundDelayTimeout() checks it.
    if (m_options->on(PracticeOption::VoiceEveryKey)) {
        m_speakKey = m_question.key;
        startOnce(tipKeyDelayTimer);
    }
    emit moved();
    emit changed();
}

void PracticeRun::setUpAnswer(const QString &previous)
{
    m_result = Result::None;
    m_unanswered = previous.isEmpty();
    if (previous.isEmpty())
        return;
    const QString &type = m_question.type;
    // The stored answer becomes flags again: each letter found sets its option.
    if (type == question_types::Choice || type == question_types::MultipleChoice) {
        for (int i = 0; i < 4; ++i)
            if (previous.contains(Letters.at(i)))
                m_selected[i] = true;
    } else if (type == question_types::TrueFalse) {
        // Flags 2 and 3 are the ones MakeAnswerText turns back into "正确"/"错误".
        if (previous.trimmed() == Right)
            m_selected[2] = true;
        else if (previous.trimmed() == Wrong)
            m_selected[3] = true;
    }
    // The comparison is exact text after trimming, so "CA" would be judged wrong against a key of
    // "AC". Answers stored by store() are always in A–D order.
    if (m_question.key.trimmed() != previous.trimmed()) {
        m_result = Result::Wrong;
        if (m_options->explainMode() == ExplainMode::OnlyWrong && !m_question.notes.isEmpty())
            m_explanation = m_question.notes;
    } else {
        m_result = Result::Right;
    }
}

void PracticeRun::drawContent()
{
    m_marked.clear();
    if (!m_question.isReadable()) {
        m_content = m_question.error;   // said plainly; the run goes on
        return;
    }
    m_content = ContentText(m_question);
    bool mark = false;
    switch (m_options->marking()) {
    case MarkingMode::Always:
        mark = true;
        break;
    // Marking happens only when an answer exists and differs from the key.
    case MarkingMode::OnlyWrong: {
        const QString answer = answerText();
        mark = !answer.isEmpty() && answer.trimmed() != m_question.key.trimmed();
        break;
    }
    case MarkingMode::Never:
        break;
    }
    if (mark)
        m_marked = MarkedOptions(m_question.type, m_question.key);
}

bool PracticeRun::guardRefuses()
{
    // Clearing every option lifts the refusal, so the learner can leave an unfinished
    // multiple-choice question that way.
    const bool started = m_selected[0] || m_selected[1] || m_selected[2] || m_selected[3];
    // m_answerPending is set by clickOption() and cleared only by judge() or enterEmptyState().
    if (m_answeredType == question_types::MultipleChoice && m_answerPending && started) {
        emit message(QStringLiteral("提示："), QStringLiteral("多选题：选择完选项后请点【选择完毕】按钮！"));
        return true;
    }
    return false;
}

bool PracticeRun::previous()
{
    if (guardRefuses())
        return false;
    m_explanation.clear();
    // At an end nothing moves, but changed() still lets the window redraw the emptied explanation.
    // The method returns true either way.
    if (!m_bof)
        prior();
    else
        emit changed();
    return true;
}

bool PracticeRun::forward()
{
    if (guardRefuses())
        return false;
    m_explanation.clear();
    if (!m_eof)
        next();
    else
        emit changed();
    return true;
}

QString PracticeRun::jump(const QString &text)
{
    // An empty box, as while typing, is returned untouched without a move.
    if (text.isEmpty())
        return text;
    const QString n = QString::number(count());
    // Skipping the move to the current record avoids reading it again and re-queuing its voice
    // prompt.
    auto goTo = [&](int recNo) {
        if (recNo != m_recNo)
            moveTo(recNo);
    };
    bool ok = false;
    const int number = text.toInt(&ok);
    // With 20 questions, "abc" and "25" both go to 1 with a message and return "1", while "0" goes
    // to 1 silently.
    if (!ok) {
        goTo(1);
        emit message(QStringLiteral("提示"), QStringLiteral("请输入大于0，并且小于或等于%1的数字").arg(n));
    } else if (number <= 0) {
        goTo(1);
    } else if (count() < number) {
        emit message(QStringLiteral("提示"), QStringLiteral("请输入小于或等于%1的数字！").arg(n));
        goTo(1);
    } else {
        goTo(number);
        return text;
    }
    // A refused number never stays in the box: it shows the question the learner now sees.
    return QString::number(m_recNo);
}

void PracticeRun::unansweredFirst()
{
    if (!m_records)
        return;
    // The count uses the Done column, while the new order below uses the Answer column.
    const int n = m_records->unfinishedCount();
    emit message(QStringLiteral("提示"),
                 QStringLiteral("共计%1道题未作答！\n点击 确定 按钮，显示未答题内容！").arg(n));
    // m_set is replaced, so a later re-read after a notebook removal uses this set too.
    m_set = PracticeSet{};
    m_set.mode = PracticeSet::Mode::UnansweredFirst;
    m_set.bankCode = m_bank;
    readRows(m_set);
    moveWork();
}

void PracticeRun::clickOption(int option)
{
    if (m_ids.isEmpty() || option < 0 || option > 3 || !m_question.isReadable())
        return;   // no question, or none that can be answered: the answer keys do nothing
    // The question's type, key, notes and TestId are taken at the click, and judge() uses these
    // rather than m_question.
    m_answerPending = true;
    m_answeredType = m_question.type;
    m_answeredKey = m_question.key;
    m_answeredNotes = m_question.notes;
    m_answeredRow = m_question.testId;
    // Single-choice and true/false replace the selection and are judged at once. Multiple-choice
    // toggles an option and waits for "选择完毕".
    if (m_answeredType != question_types::MultipleChoice) {
        m_selected = {};
        m_selected[option] = true;
    } else {
        m_selected[option] = !m_selected[option];
    }
    emit changed();
    if (m_answeredType != question_types::MultipleChoice)
        judge();
}

void PracticeRun::submitMultipleChoice()
{
    // Judged only when an option of the shown question was clicked: the type and key of the
    // last click belong to this question then.
    if (m_answeredType == question_types::MultipleChoice && m_answeredRow != 0 && m_answeredRow == m_question.testId)
        judge();
}

void PracticeRun::judge()
{
    const QString answer = MakeAnswerText(m_selected, m_answeredType);
    // A multiple-choice submission with nothing chosen gives an empty answer and is judged wrong.
    const bool right = m_answeredKey.trimmed() == answer.trimmed();
    m_lastRight = right;
    if (!right) {
        m_result = Result::Wrong;
        if (m_options->on(PracticeOption::VoiceRW))
            emit soundRequested(QStringLiteral("错.wav"));
        m_speakKey = m_answeredKey;
        // The delay timer runs even with VoiceKey off, and soundDelayTimeout() then plays nothing.
        startOnce(soundDelayTimer);
    } else {
        m_result = Result::Right;
        if (m_options->on(PracticeOption::VoiceRW) && !m_options->on(PracticeOption::VoiceOnlyCuo))
            emit soundRequested(QStringLiteral("对.wav"));
    }
    if (m_options->explainMode() == ExplainMode::OnlyWrong && !m_answeredNotes.isEmpty() && !right)
        m_explanation = m_answeredNotes;
    // Drawing after the result lets OnlyWrong marking see the new answer.
    drawContent();
    const bool leftNotebook = recordAnswer(m_answeredType);
    // The result is announced before any re-read after a notebook removal moves the cursor.
    emit changed();
    if (leftNotebook)
        readAfterNotebookRemoval();
    // The guard lifts only now, and the automatic next must not start while it is still up.
    // startOnce() does not restart a running timer.
    m_answerPending = false;
    startOnce(autoNextTimer);
}

bool PracticeRun::recordAnswer(const QString &type)
{
    if (m_answers)
        return recordThroughQueue(type);
    bool leftNotebook = false;
    m_db.transaction([&] {
        store(type);
        leftNotebook = applyNotebookRule(NotebookCommand::None);
    });
    return leftNotebook;
}

// The same record as store() and the notebook's automatic entry, as one answer with its own id
// that waits on the seat while the server is away.
bool PracticeRun::recordThroughQueue(const QString &type)
{
    const QString answer = MakeAnswerText(m_selected, type);
    // An empty answer is neither submitted nor marked as answered.
    if (answer.isEmpty() || !m_records)
        return false;
    const bool right = answer.trimmed() == m_question.key.trimmed();
    const bool recall = m_memory && m_memoryRow != m_question.testId;
    // Outside notebook mode, the automatic notebook entry travels with the answer instead of being
    // written here. In notebook mode, only the removal rule is applied directly.
    const bool addToNotebook = m_notebook && !m_ids.isEmpty() && !isNotebookMode() && !right
        && m_options->on(PracticeOption::AutoAdd);
    m_answers->submit(RecordedAnswer::practice(m_bank, m_question.testId, answer, right, recall, addToNotebook, m_clock.now()));
    if (recall)
        m_memoryRow = m_question.testId;
    m_unanswered = false;
    if (!isNotebookMode())
        return false;
    try {
        return applyNotebookRule(NotebookCommand::None);
    } catch (const ConnectionLost &) {
        // Offline the question stays in the notebook; a later right answer removes it.
        return false;
    }
}

void PracticeRun::store(const QString &type)
{
    const QString answer = MakeAnswerText(m_selected, type);
    if (answer.isEmpty() || !m_records)
        return;
    const bool right = answer.trimmed() == m_question.key.trimmed();
    // The answer's record and its memory commit together. Only the first answer of a showing
    // is a recall; changing it after the result is shown is not.
    const bool recall = m_memory && m_memoryRow != m_question.testId;
    m_db.transaction([&] {
        m_records->store(m_question.testId, answer, right);
        if (recall)
            m_memory->recordAnswer(m_question.testId, right, m_clock.now());
    });
    // Set after the transaction, so a changed answer later in this showing is not a second recall.
    if (recall)
        m_memoryRow = m_question.testId;
    m_unanswered = false;
}

void PracticeRun::notebookRule(NotebookCommand command)
{
    // Used by the notebook buttons: a removal reads the set again.
    if (applyNotebookRule(command))
        readAfterNotebookRemoval();
}

bool PracticeRun::applyNotebookRule(NotebookCommand command)
{
    if (!m_notebook || m_ids.isEmpty())
        return false;
    const QString answer = answerText();
    // The answer uses the current question's type, not the snapshot from the click.
    const bool right = answer.trimmed() == m_question.key.trimmed();
    // Outside notebook mode, a Remove command does nothing. Inside it, an Add command does
    // nothing.
    if (!isNotebookMode()) {
        if ((!right && m_options->on(PracticeOption::AutoAdd)) || command == NotebookCommand::Add)
            m_notebook->add(m_question.testId);
        return false;
    }
    if ((right && m_options->on(PracticeOption::AutoRemove) && leavesNotebook(m_question.testId))
        || command == NotebookCommand::Remove) {
        m_notebook->remove(m_question.testId);
        return true;
    }
    return false;
}

void PracticeRun::readAfterNotebookRemoval()
{
    const int remembered = m_recNo;
    readRows(m_set);
    if (m_ids.isEmpty()) {
        moveWork();   // the empty state
        return;
    }
    // The question that followed the removed one, or the new last one.
    m_recNo = count() < remembered ? remembered - 1 : remembered;
    m_bof = m_eof = false;
    moveWork();
}

bool PracticeRun::leavesNotebook(int testId) const
{
    // Unless the setting selects the CuoTiYiChuJiLao rule and memory states exist, any right
    // answer is enough to leave. With that rule, a question with no stored state stays.
    if (!m_settings || m_settings->text(keys::CuoTiYiChu) != QLatin1String(keys::CuoTiYiChuJiLao) || !m_memory)
        return true;
    const std::optional<StoredMemory> m = m_memory->state(testId);
    return m && m->state.stability >= NotebookExitStability;
}

void PracticeRun::clearRecords()
{
    // The answer records and the memory states are cleared together.
    if (m_records)
        m_db.transaction([&] {
            m_records->clearAll();
            if (m_memory)
                m_memory->clear();
        });
    m_selected = {};
    // first() reads the question again, and its stored answer is now empty. setUpAnswer() below
    // also resets the result when the set is empty.
    if (!m_ids.isEmpty())
        first();
    setUpAnswer(QString());
    emit changed();
}

void PracticeRun::addToNotebook()
{
    notebookRule(NotebookCommand::Add);
}

void PracticeRun::removeFromNotebook()
{
    notebookRule(NotebookCommand::Remove);
}

void PracticeRun::clearNotebook()
{
    if (m_notebook)
        m_notebook->clear();
    // The shown list empties in every mode, not only in notebook practice, and moveWork() then
    // enters the empty state.
    m_ids.clear();
    moveWork();
    emit message(QStringLiteral("清空完毕"), QStringLiteral("已经清空完毕？"));
}

void PracticeRun::enterEmptyState()
{
    m_ids.clear();
    m_recNo = 0;
    m_bof = m_eof = true;
    m_question = Question();
    m_selected = {};
    m_answerPending = false;
    m_answeredRow = 0;
    m_unanswered = true;
    m_result = Result::None;
    m_explanation.clear();
    m_content.clear();
    m_marked.clear();
    // Only the every-question reading timer is stopped here. A running automatic next or key
    // reading still fires.
    m_clockRunning = false;
    tipKeyDelayTimer.stop();
    emit emptied();
    emit changed();
}

void PracticeRun::autoNextTimeout()
{
    // Stopping first keeps a direct call from leaving the timer running.
    autoNextTimer.stop();
    const AutoNextMode mode = m_options->storedAutoNextMode();
    // OnlyRight follows the last judged answer.
    if (mode == AutoNextMode::EveryOne || (mode == AutoNextMode::OnlyRight && m_lastRight))
        forward();
}

void PracticeRun::soundDelayTimeout()
{
    soundDelayTimer.stop();
    // Multiple-choice keys are never read aloud. A key "A" plays "A.wav".
    if (m_options->on(PracticeOption::VoiceKey) && m_question.type != question_types::MultipleChoice && !m_speakKey.isEmpty())
        emit soundRequested(m_speakKey + QStringLiteral(".wav"));
}

void PracticeRun::tipKeyDelayTimeout()
{
    tipKeyDelayTimer.stop();
    // The key is read 400 ms after this timeout, through the same checks as a wrong answer.
    startOnce(soundDelayTimer);
}
