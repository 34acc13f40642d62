#pragma once

#include "report/preview/preview_document.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <map>
#include <memory>
#include <vector>

// A document of plain boxed texts: enough to drive the preview without the report engine.
struct FakeItem {
    QString text;
    QRectF rectMm;
};

struct FakePage {
    QSizeF sizeMm;
    std::vector<FakeItem> items;
};

class FakeDocument : public report::PreviewDocument {
public:
    explicit FakeDocument(std::vector<FakePage> pages, QString name = QStringLiteral("deneme"))
        : m_pages(std::move(pages))
        , m_name(std::move(name)) {}

    int pageCount() const override { return int(m_pages.size()); }
    QSizeF pageSizeMm(int page) const override { return m_pages.at(page).sizeMm; }

    void paintPage(int page, QPainter& painter, const QRectF& target) const override {
        ++paintCount;
        targets[page] = target;
        const FakePage& content = m_pages.at(page);
        const double sx = target.width() / content.sizeMm.width();
        const double sy = target.height() / content.sizeMm.height();
        for (const FakeItem& item : content.items) {
            const QRectF rect(target.left() + item.rectMm.left() * sx,
                              target.top() + item.rectMm.top() * sy, item.rectMm.width() * sx,
                              item.rectMm.height() * sy);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(std::max(1, int(rect.height() * 0.5)));
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, item.text);
        }
        // A hairline frame inset by 1 mm shows where the page is drawn.
        painter.setPen(QPen(Qt::blue, 0));
        painter.drawRect(QRectF(target.left() + sx, target.top() + sy, target.width() - 2 * sx,
                                target.height() - 2 * sy));
    }

    std::vector<report::PageText> pageTexts(int page) const override {
        std::vector<report::PageText> texts;
        for (const FakeItem& item : m_pages.at(page).items) {
            texts.push_back({item.text, item.rectMm});
        }
        return texts;
    }

    QString suggestedFileName() const override { return m_name; }

    // Saved as one line per page ("width height"), enough to test the dialog's flow.
    bool canSave() const override { return true; }
    bool save(const QString& path, QString& error) const override {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            error = file.errorString();
            return false;
        }
        QTextStream out(&file);
        for (const FakePage& page : m_pages) {
            out << page.sizeMm.width() << ' ' << page.sizeMm.height() << '\n';
        }
        return true;
    }

    static std::shared_ptr<const report::PreviewDocument> open(const QString& path,
                                                               QString& error) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            error = file.errorString();
            return nullptr;
        }
        std::vector<FakePage> pages;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QStringList size = in.readLine().split(QLatin1Char(' '));
            if (size.size() == 2) {
                pages.push_back({QSizeF(size[0].toDouble(), size[1].toDouble()), {}});
            }
        }
        return std::make_shared<FakeDocument>(std::move(pages), QStringLiteral("açılan"));
    }

    mutable int paintCount = 0;
    // Where each page was last painted.
    mutable std::map<int, QRectF> targets;

private:
    std::vector<FakePage> m_pages;
    QString m_name;
};

// Three labels of 90 x 30 mm with a price on the first and the last.
inline std::shared_ptr<FakeDocument> threeLabels() {
    std::vector<FakePage> pages;
    for (int i = 0; i < 3; ++i) {
        FakePage page{QSizeF(90, 30), {}};
        page.items.push_back({QStringLiteral("Etiket %1").arg(i + 1), QRectF(5, 3, 60, 8)});
        if (i != 1) {
            page.items.push_back({QStringLiteral("İNDİRİMLİ FİYAT"), QRectF(5, 14, 80, 10)});
        }
        pages.push_back(std::move(page));
    }
    return std::make_shared<FakeDocument>(std::move(pages));
}
