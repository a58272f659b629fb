#include "exam_session.h"

#include "answer_queue.h"
#include "clock.h"
#include "database.h"
#include "memory_states.h"
#include "score_history.h"

#include <QRandomGenerator>

ExamSession::ExamSession(Database &db, const BankInfo &bank, QRandomGenerator &random, QObject *parent)
    : QObject(parent)
    , m_db(db)
    , m_bank(bank)
    , m_random(random)
    , m_remaining(bank.examMinutes * 60)
{
}

QString ExamSession::start(const QStringList &parts, const QByteArray &textKey, bool shuffle)
{
    exam_paper::Result drawn = exam_paper::BuildExamPaper(m_db, m_bank, parts, textKey, shuffle, m_random);
    if (!drawn.shortage.isEmpty())
        return drawn.shortage;
    m_paper = std::move(drawn.items);
    m_failTipShown = false;
    m_tipOpen = false;
    m_failPromptDue = false;
    m_pending = {};
    m_canAnswer = true;
    m_phase = ExamPhase::Running;
    m_remaining = m_bank.examMinutes * 60;
    m_clockRunning = true;
    m_navTarget = NavTarget::Next;
    emit clockChanged(clockText());
    m_cell = {};
    emit questionShown(1);
    emit navButtonsChanged(false, true);
    return {};
}

int ExamSession::current() const
{
    if (m_cell.col < 0 || m_cell.col > 9 || m_cell.row < 0)
        return 0;
    return m_cell.row * 10 + m_cell.col + 1;
}

QString ExamSession::ChoiceToAnswer(const std::array<bool, 4> &flags, const QString &type)
{
    const bool judge = type == JudgeQuestion;
    QString answer;
    if (flags[0])
        answer += judge ? QStringLiteral("√") : QStringLiteral("A");
    if (flags[1])
        answer += judge ? QStringLiteral("×") : QStringLiteral("B");
    if (flags[2])
        answer += QLatin1Char('C');
    if (flags[3])
        answer += QLatin1Char('D');
    return answer;
}

bool ExamSession::answerButtonsEnabled(int n) const
{
    if (!m_canAnswer || !contains(n))
        return false;
    return !m_newMode || item(n).yourKey.isEmpty();
}

bool ExamSession::isWronglyAnswered(int n) const
{
    return contains(n) && !item(n).yourKey.isEmpty() && item(n).daTiJieGuo == QLatin1String("0");
}

void ExamSession::choose(int letter)
{
    const int n = current();
    if (!contains(n) || letter < 0 || letter > 3)
        return;
    const bool multi = item(n).testType == MultiQuestion;
    if (multi) {
        m_pending[letter] = !m_pending[letter];
    } else {
        m_pending = {};
        m_pending[letter] = true;
    }
    emit pendingChanged(ChoiceToAnswer(m_pending, item(n).testType));
    if (!m_newMode && !multi)
        emit autoAdvanceWanted();
}

void ExamSession::CommitAnswer(int n)
{
    if (!contains(n) || !m_canAnswer)
        return;
    ExamItem &it = m_paper[n - 1];
    const QString answer = ChoiceToAnswer(m_pending, it.testType);
    const bool commit = m_newMode ? it.yourKey.isEmpty() : !answer.isEmpty();
    if (!commit)
        return;
    it.yourKey = answer;
    it.daTiJieGuo = answer == exam_paper::displayKey(it.key) ? QStringLiteral("1") : QStringLiteral("0");
    emit pendingChanged(answer);
    emit answerCommitted(n);
}

void ExamSession::previousOrNext(NavTarget target)
{
    m_navTarget = target;
    const int n = current();
    CommitAnswer(n);
    if (!m_newMode) {
        continueAfterTip();
        return;
    }
    if (isWronglyAnswered(n)) {
        if (handedIn()) {
            continueAfterTip();
        } else {
            m_tipOpen = true;
            emit errorTipWanted();
        }
    } else {
        continueAfterTip();
    }
    failCheck();
}

void ExamSession::cellClicked(GridCell cell)
{
    m_newCell = cell;
    m_navTarget = NavTarget::NewCell;
    const int n = current();
    CommitAnswer(n);
    const int target = cell.row * 10 + cell.col + 1;
    if (cell.col >= 0 && cell.col <= 9 && contains(target))
        m_cell = cell; // the grid moves at once, even when the error tip opens
    if (m_newMode && isWronglyAnswered(n) && !handedIn()) {
        m_tipOpen = true;
        emit errorTipWanted();
    } else {
        showNewCell();
    }
    if (m_newMode)
        failCheck();
}

void ExamSession::continueAfterTip()
{
    m_tipOpen = false;
    switch (m_navTarget) {
    case NavTarget::Next: moveNext(); break;
    case NavTarget::Last: moveLast(); break;
    case NavTarget::NewCell: showNewCell(); break;
    }
    if (m_failPromptDue && isRunning()) {
        m_failPromptDue = false;
        emit failPromptWanted();
    }
}

void ExamSession::select(GridCell cell)
{
    m_cell = cell;
    emit questionShown(current());
}

void ExamSession::moveNext()
{
    m_pending = {};
    const int n = current();
    if (n == 0) { // from outside the grid, the paper starts again at question 1
        emit navButtonsChanged(false, true);
        select({});
        return;
    }
    const bool last = n == questionCount();
    emit navButtonsChanged(true, !last);
    if (last)
        emit boundaryReached(QStringLiteral("已经是最后一题！"));
    const int c = m_cell.col, r = m_cell.row, lastRow = this->lastRow();
    const bool rowEnd = (c + 1) % 10 == 0;
    const int newRow = r < lastRow ? (rowEnd ? r + 1 : r) : lastRow;
    const int newCol = rowEnd ? (r < lastRow ? 0 : 9) : c + 1;
    if (contains(newRow * 10 + newCol + 1))
        select({newCol, newRow});
}

void ExamSession::moveLast()
{
    m_pending = {};
    const int n = current();
    if (n == 0) {
        emit navButtonsChanged(false, true);
        select({});
        return;
    }
    const bool first = n == 1;
    emit navButtonsChanged(!first, true);
    if (first)
        emit boundaryReached(QStringLiteral("已经是第一题！"));
    const int c = m_cell.col, r = m_cell.row;
    const int newRow = r <= 0 ? 0 : (c % 10 == 0 ? r - 1 : r);
    const int newCol = r <= 0 ? qMax(c - 1, 0) : (c % 10 == 0 ? 9 : c - 1);
    if (contains(newRow * 10 + newCol + 1))
        select({newCol, newRow});
}

void ExamSession::showNewCell()
{
    m_pending = {};
    const int n = m_newCell.row * 10 + m_newCell.col + 1;
    if (m_newCell.col < 0 || m_newCell.col > 9 || !contains(n))
        return;
    emit navButtonsChanged(true, true);
    select(m_newCell);
}

void ExamSession::jumpTo(int n)
{
    if (!contains(n))
        return;
    m_pending = {};
    select({(n - 1) % 10, (n - 1) / 10});
}

int ExamSession::firstUnanswered() const
{
    for (int n = 1; n <= questionCount(); ++n)
        if (item(n).yourKey.isEmpty())
            return n;
    return 0;
}

int ExamSession::wrongCount() const
{
    int wrong = 0;
    for (const ExamItem &it : m_paper)
        if (!it.yourKey.isEmpty() && it.yourKey != exam_paper::displayKey(it.key))
            ++wrong;
    return wrong;
}

void ExamSession::failCheck()
{
    const int threshold = questionCount() == 100 ? 11 : 12;
    if (!m_failTipShown && lostPoints() == threshold) {
        m_failTipShown = true;
        // The prompt would hide the tip and its question: it follows the tip's continue step.
        if (m_tipOpen)
            m_failPromptDue = true;
        else
            emit failPromptWanted();
    }
}

QString ExamSession::clockText() const
{
    return QStringLiteral("%1:%2").arg(m_remaining / 60, 2, 10, QLatin1Char('0')).arg(m_remaining % 60, 2, 10, QLatin1Char('0'));
}

void ExamSession::tick()
{
    if (!m_clockRunning)
        return;
    if (m_remaining == 300 && m_fiveMinTipDue) {
        m_fiveMinTipDue = false;
        emit fiveMinuteWarning(true);
    }
    if (m_remaining == 240)
        emit fiveMinuteWarning(false);
    if (m_remaining != 0) {
        --m_remaining;
        emit clockChanged(clockText());
        return;
    }
    m_clockRunning = false;
    emit timeUp();
}

int ExamSession::score() const
{
    int right = 0;
    for (const ExamItem &it : m_paper)
        if (it.daTiJieGuo == QLatin1String("1"))
            ++right;
    return right * m_bank.pointsPerQuestion;
}

std::optional<int> ExamSession::HandIn()
{
    if (m_phase != ExamPhase::Running)
        return std::nullopt;
    m_phase = ExamPhase::HandingIn;
    CommitAnswer(current());
    const bool clockWasRunning = m_clockRunning;
    m_clockRunning = false;
    m_canAnswer = false;
    m_tipOpen = false;
    m_failPromptDue = false;
    const int points = score();
    QList<qint64> wrong;
    for (const ExamItem &it : m_paper)
        if (!it.yourKey.isEmpty() && it.daTiJieGuo != QLatin1String("1"))
            wrong << it.testId.toLongLong();
    try {
        if (m_answers) {
            static Clock systemClock;
            QList<QPair<qint64, bool>> answered;
            for (const ExamItem &it : m_paper)
                if (!it.yourKey.isEmpty())
                    answered << qMakePair(it.testId.toLongLong(), it.daTiJieGuo == QLatin1String("1"));
            m_answers->submit(RecordedAnswer::handIn(QString::fromLatin1(m_bank.code), points, wrong, answered,
                                                     (m_clock ? m_clock : &systemClock)->now()));
        } else {
            // Notebook, memory and score are one hand-in: all stored or none.
            m_db.transaction([&] {
                exam_records::recordHandIn(m_db, QString::fromLatin1(m_bank.code), wrong, points);
                recordMemory();
            });
        }
    } catch (...) {
        m_phase = ExamPhase::Running;
        m_canAnswer = true;
        m_clockRunning = clockWasRunning;
        throw;
    }
    m_phase = ExamPhase::HandedIn;
    return points;
}

void ExamSession::recordMemory()
{
    static Clock systemClock;
    const QDateTime now = (m_clock ? m_clock : &systemClock)->now();
    MemoryStates memory(m_db, QString::fromLatin1(m_bank.code));
    m_db.transaction([&] {
        for (const ExamItem &it : m_paper)
            if (!it.yourKey.isEmpty())
                memory.recordAnswer(it.testId.toLongLong(), it.daTiJieGuo == QLatin1String("1"), now);
    });
}

void ExamSession::review()
{
    m_cell = {10, 5};
}
