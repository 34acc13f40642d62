#pragma once

#include "report/barcode/barcode_kind.h"

#include <QDialog>
#include <QIcon>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace report::designer {

// A live sample of a barcode kind: `data` encoded and drawn to fit; what the kind refuses is
// shown with the reason.
class BarcodeSampleView : public QWidget {
    Q_OBJECT
public:
    explicit BarcodeSampleView(QWidget* parent = nullptr);
    void setSample(BarcodeKind kind, const QString& data);
    QString error() const { return m_error; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BarcodeKind m_kind = BarcodeKind::Ean13;
    QString m_data;
    QString m_error;
};

// An icon of the kind's sample, for menus.
QIcon barcodeSampleIcon(BarcodeKind kind);

// The kinds grouped as linear and two-dimensional, with the sample of the chosen one.
class BarcodeKindDialog : public QDialog {
    Q_OBJECT
public:
    explicit BarcodeKindDialog(std::optional<BarcodeKind> current, QWidget* parent = nullptr);
    std::optional<BarcodeKind> kind() const;

private:
    void showCurrent();

    QTreeWidget* m_tree;
    QLineEdit* m_data;
    BarcodeSampleView* m_sample;
    QLabel* m_status;
};

} // namespace report::designer
