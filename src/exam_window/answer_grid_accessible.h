#pragma once

#include "exam_session.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QVector>

class TAnswerGrid;

// The answer grid as a screen reader sees it: a table of ten columns with one cell per
// question of the paper, each cell named by what it shows ("第12题 已答 B", "… 答错"), the
// current cell selected.
class AnswerGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit AnswerGridAccessible(TAnswerGrid *grid);
    ~AnswerGridAccessible() override;

    static QAccessibleInterface *factory(const QString &className, QObject *object);

    // QAccessibleInterface
    void *interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    TAnswerGrid *grid() const;
    // The cell of question n (1-based), made on first use.
    QAccessibleInterface *cell(int n) const;

private:
    mutable QVector<QAccessible::Id> m_cells;   // by question, registered with the cache
};
