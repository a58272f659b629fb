#pragma once

#include "exam_session.h"

#include <QWidget>

// The exam's answer grid: ten columns, one cell per question, each cell painted from the paper
// (number, answer, colours by mode and hand-in). A click on another cell reports the old and
// the new cell; the session decides what the click does.
class TAnswerGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 10;
    static constexpr int Rows = 10;
    static constexpr int ColumnWidth = 30;
    static constexpr QColor CurrentColour{0, 240, 240}; // aqua

    explicit TAnswerGrid(QWidget *parent = nullptr);

    void setSession(const ExamSession *session);
    const ExamSession *session() const { return m_session; }
    // What a screen reader is told about question n's cell.
    QString cellText(int n) const;
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    // Vertical offset of the answer text in a cell.
    void setAnswerTop(int top) { m_answerTop = top; }
    int answerTop() const { return m_answerTop; }

    // Where an answer text starts inside its cell.
    static int answerOffset(const QString &answer);
    // The colour an answer is written in.
    static QColor answerColour(const QString &answer, const QString &key, bool newMode, bool handedIn);
    QRect cellRect(GridCell cell) const;

signals:
    void cellChanging(GridCell oldCell, GridCell newCell);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Raises the events for cells whose told text or selection changed since the last time.
    void tellChanges();
    // advstrngrd1DrawCell
    void drawCell(QPainter &p, GridCell cell);

    const ExamSession *m_session = nullptr;
    int m_rowHeight = 35;
    int m_answerTop = 19;
    QStringList m_told;       // the cells' texts as last told
    int m_toldCurrent = 0;    // the question of the selected cell as last told
    bool m_tellPending = false;
};
