#include "ui/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// An icon that is made when something first asks for its pixels or its sizes, and then
// answers exactly as the icon made at once would.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size / scale, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

    bool isNull() override { return icon_ && icon_->isNull(); }

    QString key() const override { return u"kt_deferred"_s; }

    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    const QIcon& icon() {
        if (!icon_) {
            icon_ = make_();
        }
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

// Every menu bar makes its overflow button, and with it the button's arrow, however rarely
// the menus overflow. The arrow is a set of PNG files, and reading a PNG without naming its
// format first has every installed image-format plugin loaded and asked whether it reads
// PNG: here four plugins and libjpeg, 3.3 M instructions and 2 ms at every start.
class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton &&
            icon != SP_ToolBarVerticalExtensionButton) {
            return QProxyStyle::standardIcon(icon, option, widget);
        }
        // The arrow points by the layout direction, which the common style takes from the
        // option, or without one from the application; it is taken now, while both exist.
        Q_UNUSED(widget)
        const bool right_to_left = option != nullptr ? option->direction == Qt::RightToLeft
                                                     : QGuiApplication::isRightToLeft();
        const QPointer<QStyle> base = baseStyle();
        return QIcon(new DeferredIconEngine([base, icon, right_to_left] {
            if (base.isNull()) {
                return QIcon();
            }
            QStyleOption direction;
            direction.direction = right_to_left ? Qt::RightToLeft : Qt::LeftToRight;
            return base->standardIcon(icon, &direction, nullptr);
        }));
    }
};

}  // namespace

QStyle* make_program_style(QStyle* base) {
    return new ProgramStyle(base);
}

void install_program_style() {
    // The proxy takes the current style as its base (and ownership of it), so a style chosen
    // on the command line or by the platform stays the one that draws.
    QApplication::setStyle(make_program_style(QApplication::style()));
}

}  // namespace kt
