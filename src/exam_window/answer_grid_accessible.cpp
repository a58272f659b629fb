/*
 * Exposes TAnswerGrid to assistive tools as a table. AnswerGridAccessible stands for the grid and
 * hands out one AnswerCellAccessible per question of the session's paper, making each on first
 * request and registering it with QAccessible's cache so its id stays stable. Question n sits at
 * column (n-1) % Columns and row (n-1) / Columns, the arithmetic the cell, childAt and cellAt all
 * use, so indices, positions and names agree. Names come from TAnswerGrid::cellText and selection
 * from the session's current cell; with no session the table has no cells.
 */
#include "answer_grid_accessible.h"

#include "answer_grid.h"

namespace {

// One painted cell: question n of the paper.
class AnswerCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    AnswerCellAccessible(TAnswerGrid *grid, int n)
        : m_grid(grid)
        , m_n(n)
    {
    }

    // A cell is valid only while its grid lives (the QPointer clears when the grid is destroyed),
    // the grid has a session and that session contains question n; text and selection report
    // nothing otherwise.
    bool isValid() const override { return m_grid && m_grid->session() && m_grid->session()->contains(m_n); }
    // Cells are not QObjects, so they have no object; parent() reaches the grid's interface
    // instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return {};
        return m_grid->cellText(m_n);
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!m_grid)
            return {};
        // cellRect is in the grid's coordinates, but assistive tools expect screen coordinates, so
        // the top-left corner is mapped to global and the size kept.
        const QRect r = m_grid->cellRect(cell());
        return QRect(m_grid->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.selectable = true;
        s.selected = isSelected();
        s.invisible = !m_grid || !m_grid->isVisible();
        s.readOnly = true;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && m_grid->session()->currentCell() == cell(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return cell().col; }
    int rowIndex() const override { return cell().row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    // Zero-based column and row of question n: question 12 gives column 1, row 1, and question 10
    // gives column 9, row 0.
    GridCell cell() const { return {(m_n - 1) % TAnswerGrid::Columns, (m_n - 1) / TAnswerGrid::Columns}; }

    QPointer<TAnswerGrid> m_grid;
    int m_n;
};

} // namespace

AnswerGridAccessible::AnswerGridAccessible(TAnswerGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{
}

// Each non-zero id was registered by cell(); slots never requested still hold 0 and are skipped.
AnswerGridAccessible::~AnswerGridAccessible()
{
    for (QAccessible::Id id : std::as_const(m_cells))
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *AnswerGridAccessible::factory(const QString &className, QObject *object)
{
    // Only TAnswerGrid widgets get this interface; any other class gets nullptr so Qt can try
    // other factories.
    if (className == QLatin1String("TAnswerGrid") && object && object->isWidgetType())
        return new AnswerGridAccessible(static_cast<TAnswerGrid *>(object));
    return nullptr;
}

TAnswerGrid *AnswerGridAccessible::grid() const
{
    return static_cast<TAnswerGrid *>(widget());
}

void *AnswerGridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

int AnswerGridAccessible::childCount() const
{
    const ExamSession *s = grid()->session();
    // With no session the table is empty, so cell() rejects every n.
    return s ? s->questionCount() : 0;
}

QAccessibleInterface *AnswerGridAccessible::cell(int n) const
{
    if (n < 1 || n > childCount())
        return nullptr;
    // The id list grows to the highest question asked for and never shrinks: asking for question
    // 30 first makes 30 slots, 29 of them 0 until requested.
    if (m_cells.size() < n)
        m_cells.resize(n);
    if (!m_cells[n - 1])
        m_cells[n - 1] = QAccessible::registerAccessibleInterface(new AnswerCellAccessible(grid(), n));
    return QAccessible::accessibleInterface(m_cells[n - 1]);
}

QAccessibleInterface *AnswerGridAccessible::child(int index) const
{
    return cell(index + 1);
}

int AnswerGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
    // A cell's slot is n - 1, the index child() takes, so the two round-trip; an interface not in
    // the list gives -1 from indexOf.
    const int at = static_cast<int>(m_cells.indexOf(id));
    return at < childCount() ? at : -1;
}

QAccessibleInterface *AnswerGridAccessible::childAt(int x, int y) const
{
    // Maps the screen point into the grid, then returns the first question whose rectangle
    // contains it; a point between cells or outside gives nullptr.
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    for (int n = 1; n <= childCount(); ++n)
        if (grid()->cellRect({(n - 1) % TAnswerGrid::Columns, (n - 1) / TAnswerGrid::Columns}).contains(local))
            return cell(n);
    return nullptr;
}

QAccessibleInterface *AnswerGridAccessible::cellAt(int row, int column) const
{
    if (column < 0 || column >= TAnswerGrid::Columns || row < 0)
        return nullptr;
    // Row 1, column 2 gives question 13; a row past the last question falls through to cell()'s
    // range check and yields nullptr.
    return cell(row * TAnswerGrid::Columns + column + 1);
}

int AnswerGridAccessible::columnCount() const
{
    return TAnswerGrid::Columns;
}

int AnswerGridAccessible::rowCount() const
{
    // Rows are rounded up: 95 questions give 10 rows, 100 give 10, 0 give 0.
    return (childCount() + TAnswerGrid::Columns - 1) / TAnswerGrid::Columns;
}

int AnswerGridAccessible::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

QString AnswerGridAccessible::columnDescription(int) const
{
    return {};
}

QString AnswerGridAccessible::rowDescription(int) const
{
    return {};
}

QList<QAccessibleInterface *> AnswerGridAccessible::selectedCells() const
{
    const ExamSession *s = grid()->session();
    if (!s)
        return {};
    // At most one cell is selected, the session's current one, and none if it lies outside the
    // paper.
    const GridCell c = s->currentCell();
    if (QAccessibleInterface *face = cellAt(c.row, c.col))
        return {face};
    return {};
}
