#include "score_chart.h"

#include "study_statistics.h"
#include "told_text.h"
#include "accessibility.h"

#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {
const QColor Passed(0, 128, 0);
const QColor Below(Qt::red);
} // namespace

// The view is given its chart at once: the view's own default chart would be dropped, not
// deleted, by a later setChart().
ScoreChart::ScoreChart(QWidget *parent)
    : QChartView(new QChart, parent)
{
    setObjectName(QStringLiteral("chtStudyHistory"));
    setToolTip(QStringLiteral("鼠标点击图表显示各次考试成绩"));
    setAccessibleName(QStringLiteral("模拟考试成绩统计"));
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    setRubberBand(QChartView::NoRubberBand);

    QChart *chart = this->chart();
    chart->setTitle(QStringLiteral("模拟考试成绩统计-只显示最近10次成绩"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);

    m_bars = new QStackedBarSeries(chart);
    m_bars->setObjectName(QStringLiteral("brsrsSeries1"));
    m_bars->setName(QStringLiteral("模拟考试成绩统计（只显示最近十次）"));
    m_bars->setBarWidth(0.55);
    m_below = new QBarSet(QStringLiteral("低于及格线"));
    m_below->setColor(Below);
    m_passed = new QBarSet(QStringLiteral("及格"));
    m_passed->setColor(Passed);
    for (int i = 0; i <= 10; ++i) {
        *m_below << 0;
        *m_passed << 0;
    }
    m_bars->append(m_below);
    m_bars->append(m_passed);
    m_bars->setLabelsFormat(QStringLiteral("@value"));
    m_bars->setLabelsVisible(false);

    m_line = new QLineSeries(chart);
    m_line->setObjectName(QStringLiteral("lnsrsSeries1"));
    m_line->setName(QStringLiteral("及格线"));
    QPen pen(QColor(255, 128, 64));
    pen.setWidth(1);
    m_line->setPen(pen);
    m_line->setPointsVisible(false);

    chart->addSeries(m_bars);
    chart->addSeries(m_line);
    auto *x = new QValueAxis(chart);
    x->setRange(0, 11);
    x->setTickCount(12);
    x->setLabelFormat(QStringLiteral("%d"));
    auto *y = new QValueAxis(chart);
    y->setRange(0, 100);
    y->setTitleText(QStringLiteral("分数"));
    y->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : {static_cast<QAbstractSeries *>(m_bars), static_cast<QAbstractSeries *>(m_line)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // Only the pass line is listed in the legend.
    for (QLegendMarker *marker : chart->legend()->markers(m_bars))
        marker->setVisible(false);
    hide(); // until the first figures arrive
}

void ScoreChart::showFigures(const StudyFigures &f)
{
    m_line->setName(QStringLiteral("及格线:%1").arg(f.passLine));
    QList<QPointF> points;
    for (int i = 0; i <= 11; ++i)
        points << QPointF(i, f.passLine);
    m_line->replace(points);
    for (int i = 0; i <= 10; ++i) {
        const bool passes = f.barPasses(i);
        m_passed->replace(i, passes ? f.bars[i] : 0);
        m_below->replace(i, passes ? 0 : f.bars[i]);
        m_colors[i] = passes ? Passed : Below;
    }
    for (QLegendMarker *marker : chart()->legend()->markers(m_bars))
        marker->setVisible(false);
    ui::tellDescription(this, told_text::scoreChartText(QList<int>(f.bars.begin() + 1, f.bars.end()), f.passLine));
    show();
}

void ScoreChart::setValuesShown(bool shown)
{
    m_bars->setLabelsVisible(shown);
}

bool ScoreChart::valuesShown() const
{
    return m_bars->isLabelsVisible();
}

int ScoreChart::barValue(int index) const
{
    return static_cast<int>(m_passed->at(index) + m_below->at(index));
}

QColor ScoreChart::barColor(int index) const
{
    return m_colors[index];
}

QString ScoreChart::passLineTitle() const
{
    return m_line->name();
}

int ScoreChart::passLineValue() const
{
    return m_line->count() ? static_cast<int>(m_line->at(0).y()) : 0;
}

void ScoreChart::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerMoved(event->position().toPoint());
    QChartView::mouseMoveEvent(event);
}
