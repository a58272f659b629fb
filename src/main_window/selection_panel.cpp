#include "selection_panel.h"

#include "contrast.h"
#include "fonts.h"
#include "ui_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// A ticked entry on RGB(0, 169, 218), others on white; the text black at the top left.
class EntryDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        QString text = index.data(Qt::DisplayRole).toString();
        if (ui::highContrast()) {
            // Inverted and marked: the tick is not told by a colour alone.
            painter->fillRect(option.rect, ticked ? ui::textColour(Qt::black) : ui::backgroundColour(Qt::white));
            painter->setPen(ticked ? ui::backgroundColour(Qt::white) : ui::textColour(Qt::black));
            if (ticked)
                text = QStringLiteral("√ ") + text;
        } else {
            painter->fillRect(option.rect, ticked ? QColor(0, 169, 218) : QColor(Qt::white));
            painter->setPen(Qt::black);
        }
        painter->setFont(option.font);
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop, text);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 22);
    }
};

} // namespace

SelectionPanel::SelectionPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlSelectTestItem"));
    ui::setWhiteBackground(this);

    lstZhangJie = new QListWidget(this);
    lstZhangJie->setObjectName(QStringLiteral("lstZhangJie"));
    lstZhangJie->setAccessibleName(QStringLiteral("章节列表"));
    lstZhangJie->setGeometry(10, 10, 925, 375);
    lstZhangJie->setFont(pixelFont("宋体", 19));
    lstZhangJie->setItemDelegate(new EntryDelegate(lstZhangJie));
    lstZhangJie->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(lstZhangJie, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { lstZhangJieClick(lstZhangJie->row(item)); });

    chkSelectAll = new QCheckBox(QStringLiteral("全选"), this);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    connect(chkSelectAll, &QCheckBox::clicked, this, &SelectionPanel::chkSelectAllClick);
    lblLianXiMoShiTip = new QLabel(QStringLiteral("上面选定题目按"), this);
    lblLianXiMoShiTip->setObjectName(QStringLiteral("lblLianXiMoShiTip"));
    btnZhangJieShunXu = new QPushButton(QStringLiteral("顺序练习"), this);
    btnZhangJieShunXu->setObjectName(QStringLiteral("btnZhangJieShunXu"));
    btnZhangJieSuiJi = new QPushButton(QStringLiteral("随机练习"), this);
    btnZhangJieSuiJi->setObjectName(QStringLiteral("btnZhangJieSuiJi"));
    for (QPushButton *b : {btnZhangJieShunXu, btnZhangJieSuiJi})
        connect(b, &QPushButton::clicked, this, [this, b] { emit startRequested(b->objectName()); });
    setListHeight(375);
}

void SelectionPanel::setListHeight(int height)
{
    lstZhangJie->resize(lstZhangJie->width(), height);
    const int top = lstZhangJie->y() + height + 5;
    chkSelectAll->setGeometry(10, top, 80, 22);
    lblLianXiMoShiTip->setGeometry(560, top + 16, 110, 16);
    btnZhangJieShunXu->setGeometry(680, top, 105, 33);
    btnZhangJieSuiJi->setGeometry(800, top, 105, 33);
}

void SelectionPanel::setEntries(const QVector<practice_sets::SelectionEntry> &entries)
{
    m_entries = entries;
    lstZhangJie->clear();
    for (const practice_sets::SelectionEntry &e : entries) {
        auto *item = new QListWidgetItem(e.name, lstZhangJie);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    chkSelectAll->setChecked(false);
}

QVector<practice_sets::SelectionEntry> SelectionPanel::ticked() const
{
    QVector<practice_sets::SelectionEntry> list;
    for (int i = 0; i < lstZhangJie->count() && i < m_entries.size(); ++i)
        if (lstZhangJie->item(i)->checkState() == Qt::Checked)
            list << m_entries.at(i);
    return list;
}

void SelectionPanel::lstZhangJieClick(int row)
{
    QListWidgetItem *item = lstZhangJie->item(row);
    if (item)
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void SelectionPanel::chkSelectAllClick()
{
    const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lstZhangJie->count(); ++i)
        lstZhangJie->item(i)->setCheckState(state);
}
