#include "study_groups.h"

#include "fonts.h"
#include "score_chart.h"
#include "study_statistics.h"
#include "ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>

namespace {

QLineEdit *displayBox(QWidget *parent, const char *name, const QString &label, int y, int x = 10, int captionWidth = 100,
                      int boxWidth = 160)
{
    auto *caption = new QLabel(label, parent);
    caption->setGeometry(x, y, captionWidth, 22);
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setGeometry(x + captionWidth + 2, y, boxWidth, 22);
    caption->setBuddy(box); // names the box for screen readers
    return box;
}

} // namespace

StatisticsGroup::StatisticsGroup(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpXueXiTongJiXinXi"));
    pnlStudyGaiKuang = new QWidget(this);
    pnlStudyGaiKuang->setObjectName(QStringLiteral("pnlStudyGaiKuang"));
    auto *heading = new QLabel(QStringLiteral("学习状态统计"), pnlStudyGaiKuang);
    heading->setFont(pixelFont("宋体", 14, true));
    heading->setGeometry(10, 6, 200, 22);
    edtStudyTimes = displayBox(pnlStudyGaiKuang, "edtStudyTimes", QStringLiteral("学习次数: "), 34);
    edtStudyProcess = displayBox(pnlStudyGaiKuang, "edtStudyProcess", QStringLiteral("学习进度: "), 60);
    edtAveScore = displayBox(pnlStudyGaiKuang, "edtAveScore", QStringLiteral("近10次平均分:"), 86);
    edtNumberInNotebook = displayBox(pnlStudyGaiKuang, "edtNumberInNotebook", QStringLiteral("强化练习题数:"), 112);
    // The right half of the rows: the first boxes hold short figures.
    for (QLineEdit *box : {edtStudyTimes, edtStudyProcess, edtAveScore, edtNumberInNotebook})
        box->resize(52, box->height());
    edtDueCount = displayBox(pnlStudyGaiKuang, "edtDueCount", QStringLiteral("今日待复习:"), 34, 168, 76, 44);
    edtWellLearned = displayBox(pnlStudyGaiKuang, "edtWellLearned", QStringLiteral("已记牢:"), 60, 168, 76, 44);
    edtPassProbability = displayBox(pnlStudyGaiKuang, "edtPassProbability", QStringLiteral("通过概率:"), 86, 168, 76, 44);
    auto *tipCaption = new QLabel(QStringLiteral("【学习提示】"), pnlStudyGaiKuang);
    tipCaption->setGeometry(10, 138, 120, 18);
    mmoStudyTips = new QPlainTextEdit(pnlStudyGaiKuang);
    mmoStudyTips->setObjectName(QStringLiteral("mmoStudyTips"));
    mmoStudyTips->setReadOnly(true);
    mmoStudyTips->setAccessibleName(QStringLiteral("学习提示"));
    mmoStudyTips->viewport()->installEventFilter(this);
    chtStudyHistory = new ScoreChart(this);
}

void StatisticsGroup::showFigures(const StudyFigures &f)
{
    edtNumberInNotebook->setText(QString::number(f.notebookCount));
    edtStudyProcess->setText(f.progressText);
    edtAveScore->setText(QString::number(f.average));
    edtDueCount->setText(QString::number(f.dueCount));
    edtWellLearned->setText(QString::number(f.wellLearned));
    edtPassProbability->setText(QString::number(f.passPercent) + QStringLiteral("%"));
    mmoStudyTips->setPlainText(f.tipLines.join(QLatin1Char('\n')));
    mmoStudyTips->setVerticalScrollBarPolicy(f.tipScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    chtStudyHistory->showFigures(f);
}

void StatisticsGroup::applyLayout(bool compact)
{
    resize(945, compact ? 285 : 375);
    pnlStudyGaiKuang->setGeometry(10, 15, 290, compact ? 243 : 333);
    mmoStudyTips->setGeometry(10, 156, 270, compact ? 87 : 169);
    chtStudyHistory->setGeometry(304, 15, 630, compact ? 263 : 353);
}

bool StatisticsGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mmoStudyTips->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        emit tipsClicked();
    return QGroupBox::eventFilter(watched, event);
}

SchoolGroup::SchoolGroup(QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("grpJiaXiaoMoShi"));
    imgJiaXiao = new QLabel(this);
    imgJiaXiao->setObjectName(QStringLiteral("imgJiaXiao"));
    ui::setAccessibleName(imgJiaXiao, QStringLiteral("驾校图片"));
    imgJiaXiao->setGeometry(10, 20, 337, 329);
    imgJiaXiao->setScaledContents(true);
    lblJiaXiaoQuanCheng = new QLabel(this);
    lblJiaXiaoQuanCheng->setObjectName(QStringLiteral("lblJiaXiaoQuanCheng"));
    lblJiaXiaoQuanCheng->setFont(pixelFont("宋体", 29, true));
    mmoJiaXiaoJianJie = new QPlainTextEdit(this);
    mmoJiaXiaoJianJie->setObjectName(QStringLiteral("mmoJiaXiaoJianJie"));
    mmoJiaXiaoJianJie->setReadOnly(true);
    mmoJiaXiaoJianJie->setAccessibleName(QStringLiteral("驾校简介"));
    mmoJiaXiaoJianJie->setFont(pixelFont("宋体", 20));
    hide();
}

void SchoolGroup::showSchool(const QString &name, const QString &picturePath, const QString &introduction, int scrollFromLines)
{
    lblJiaXiaoQuanCheng->setText(name);
    lblJiaXiaoQuanCheng->adjustSize();
    lblJiaXiaoQuanCheng->move(mmoJiaXiaoJianJie->x() + ui::centred(mmoJiaXiaoJianJie->width(), lblJiaXiaoQuanCheng->width()),
                              lblJiaXiaoQuanCheng->y());
    const QPixmap picture(picturePath);
    if (!picture.isNull())
        imgJiaXiao->setPixmap(picture);
    mmoJiaXiaoJianJie->setPlainText(introduction);
    mmoJiaXiaoJianJie->setVerticalScrollBarPolicy(mmoJiaXiaoJianJie->document()->blockCount() >= scrollFromLines
                                                      ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
}

void SchoolGroup::applyLayout(bool compact)
{
    resize(945, compact ? 335 : 425);
    lblJiaXiaoQuanCheng->setGeometry(360, 20, 570, 40);
    mmoJiaXiaoJianJie->setGeometry(360, 70, 570, height() - 80);
}
