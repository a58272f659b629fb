#include "answer_grid.h"

#include "accessibility.h"
#include "answer_grid_accessible.h"
#include "fonts.h"
#include "told_text.h"

#include <QAccessible>

#include <QMouseEvent>
#include <QPainter>

TAnswerGrid::TAnswerGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("advstrngrd1"));
    static const bool factory = [] {
        QAccessible::installFactory(AnswerGridAccessible::factory);
        return true;
    }();
    Q_UNUSED(factory);
    setAccessibleName(QStringLiteral("答题信息"));
    setFocusPolicy(Qt::NoFocus);
    setRowHeight(35);
}

void TAnswerGrid::setSession(const ExamSession *session)
{
    m_session = session;
    update();
}

QString TAnswerGrid::cellText(int n) const
{
    if (!m_session || !m_session->contains(n))
        return {};
    const ExamItem &it = m_session->item(n);
    told_text::CellState cell;
    cell.number = n;
    cell.answer = it.yourKey;
    // The colours tell right from wrong as the grid paints them: in the 2013 mode for each
    // answer, after hand-in for every cell.
    cell.verdictShown = m_session->handedIn() || (m_session->newTestMode() && !it.yourKey.isEmpty());
    cell.right = !it.yourKey.isEmpty() && it.yourKey == exam_paper::displayKey(it.key);
    return told_text::gridCellText(cell);
}

void TAnswerGrid::tellChanges()
{
    m_tellPending = false;
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(this);
    auto *table = dynamic_cast<AnswerGridAccessible *>(face);
    const int count = m_session ? m_session->questionCount() : 0;
    int answered = 0;
    if (m_told.size() != count) {
        // A new paper: the table is read afresh, not cell by cell.
        m_told.clear();
        for (int n = 1; n <= count; ++n)
            m_told << cellText(n);
        QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
    }
    for (int n = 1; n <= count; ++n) {
        const QString text = cellText(n);
        if (!m_session->item(n).yourKey.isEmpty())
            ++answered;
        if (text == m_told[n - 1])
            continue;
        m_told[n - 1] = text;
        if (table && table->cell(n)) {
            QAccessibleEvent changed(table->cell(n), QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
    const int current = m_session ? m_session->current() : 0;
    if (current != m_toldCurrent && table) {
        for (int n : {m_toldCurrent, current}) {
            if (QAccessibleInterface *cell = table->cell(n)) {
                QAccessible::State selected;
                selected.selected = true;
                QAccessibleStateChangeEvent event(cell, selected);
                QAccessible::updateAccessibility(&event);
            }
        }
        m_toldCurrent = current;
    }
    ui::tellDescription(this, count ? QStringLiteral("共%1题，已答%2题，未答%3题").arg(count).arg(answered).arg(count - answered)
                                    : QString());
}

void TAnswerGrid::setRowHeight(int height)
{
    // The row height is the pitch of the rows, their grid line included (10 rows of 28 fill
    // the compact group's 281 pixels).
    m_rowHeight = height;
    setFixedSize(Columns * (ColumnWidth + 1) + 1, Rows * height + 1);
    update();
}

QRect TAnswerGrid::cellRect(GridCell cell) const
{
    // One white grid line between cells.
    return {1 + cell.col * (ColumnWidth + 1), 1 + cell.row * m_rowHeight, ColumnWidth, m_rowHeight - 1};
}

int TAnswerGrid::answerOffset(const QString &answer)
{
    if (answer == QStringLiteral("√") || answer == QStringLiteral("×"))
        return 8;
    if (answer.size() == 1)
        return 10;
    return 12 - 4 * (static_cast<int>(answer.size()) - 1);
}

QColor TAnswerGrid::answerColour(const QString &answer, const QString &key, bool newMode, bool handedIn)
{
    if (answer.isEmpty() || !(newMode || handedIn))
        return Qt::black;
    return answer == exam_paper::displayKey(key) ? QColor(Qt::black) : QColor(Qt::red);
}

void TAnswerGrid::drawCell(QPainter &p, GridCell cell)
{
    const int n = cell.row * 10 + cell.col + 1;
    if (!m_session || !m_session->contains(n))
        return; // beyond the paper: the grid's own white
    const ExamItem &it = m_session->item(n);
    const QRect r = cellRect(cell);
    const bool current = m_session->currentCell() == cell;
    p.fillRect(r, current ? CurrentColour : QColor(Qt::white));
    p.setPen(Qt::black);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    QFont number = pixelFont("宋体", 12);
    QFont answer = pixelFont("Arial", 13, true);
    const QColor colour = answerColour(it.yourKey, it.key, m_session->newTestMode(), m_session->handedIn());
    const QPoint answerAt(r.left() + answerOffset(it.yourKey), r.top() + m_answerTop);
    auto drawAnswer = [&] {
        if (it.yourKey.isEmpty())
            return;
        p.setFont(answer);
        p.setPen(colour);
        p.drawText(QRect(answerAt, QSize(r.right() - answerAt.x() + 4, m_rowHeight)), Qt::AlignLeft | Qt::AlignTop, it.yourKey);
    };
    auto drawNumber = [&] {
        p.setFont(number);
        p.setPen(Qt::black);
        p.drawText(QRect(r.left() + 3, r.top() + 2, ColumnWidth, 14), Qt::AlignLeft | Qt::AlignTop, QString::number(n));
    };
    if (current) {
        drawAnswer();
        drawNumber();
    } else {
        drawNumber();
        drawAnswer();
    }
}

void TAnswerGrid::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    for (int row = 0; row < Rows; ++row)
        for (int col = 0; col < Columns; ++col)
            drawCell(p, {col, row});
    // What was painted is told once the paint is done.
    if (!m_tellPending) {
        m_tellPending = true;
        QMetaObject::invokeMethod(this, &TAnswerGrid::tellChanges, Qt::QueuedConnection);
    }
}

void TAnswerGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_session || !m_session->isStarted())
        return;
    const int col = (event->position().toPoint().x() - 1) / (ColumnWidth + 1);
    const int row = (event->position().toPoint().y() - 1) / m_rowHeight;
    if (col < 0 || col >= Columns || row < 0 || row >= Rows)
        return;
    const GridCell clicked{col, row};
    if (clicked != m_session->currentCell())
        emit cellChanging(m_session->currentCell(), clicked);
}
