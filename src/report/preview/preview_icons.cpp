#include "report/preview/preview_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace report {
namespace {

// Draws the SVG afresh at whatever size and scale the icon is asked for, so toolbar icons stay
// sharp on every screen without relying on an icon-engine plugin.
class SvgIconEngine : public QIconEngine {
public:
    explicit SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer)
        : m_renderer(std::move(renderer)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        if (mode == QIcon::Disabled) {
            painter->save();
            painter->setOpacity(0.35);
            m_renderer->render(painter, rect);
            painter->restore();
        } else {
            m_renderer->render(painter, rect);
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pixmap(size * scale);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, QRect(QPoint(0, 0), pixmap.size()), mode, state);
        }
        pixmap.setDevicePixelRatio(scale);
        return pixmap;
    }

    QIconEngine* clone() const override { return new SvgIconEngine(m_renderer); }

private:
    std::shared_ptr<QSvgRenderer> m_renderer;
};

} // namespace

QIcon previewIcon(const QString& name) {
    auto renderer =
        std::make_shared<QSvgRenderer>(QStringLiteral(":/report/preview/%1.svg").arg(name));
    if (!renderer->isValid()) {
        return {};
    }
    return QIcon(new SvgIconEngine(std::move(renderer)));
}

} // namespace report
