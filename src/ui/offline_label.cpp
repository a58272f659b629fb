#include "offline_label.h"

#include "answer_queue.h"
#include "ui_helpers.h"

#include <QLabel>

namespace ui {

QLabel *offlineLabel(QWidget *parent, AnswerQueue *queue, int x, int y)
{
    if (!queue)
        return nullptr;
    auto *label = new QLabel(QStringLiteral("离线：服务器连接中断，答案暂存本机，恢复后自动保存"), parent);
    label->setObjectName(QStringLiteral("lblLiXian"));
    setAccessibleName(label, QStringLiteral("离线，答案暂存本机"));
    label->setStyleSheet(QStringLiteral("color: #c00000; background: #fff0f0; padding: 2px;"));
    label->adjustSize();
    label->move(x, y);
    label->setVisible(queue->isOffline());
    label->raise();
    QObject::connect(queue, &AnswerQueue::offlineChanged, label, [label](bool offline) {
        label->setVisible(offline);
        if (offline)
            label->raise();
    });
    return label;
}

} // namespace ui
