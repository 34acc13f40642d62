#pragma once

#include "jobs/report_component.h"

#include <QStringList>

// Records the calls the window's actions make on its report component.
class FakeReport : public etiket::ReportComponent {
public:
    explicit FakeReport(QStringList& log)
        : log_(log) {}
    void LoadFromFile(const QString& fileName) override { log_ << "LoadFromFile " + fileName; }
    void PrepareReport() override { log_ << "PrepareReport"; }
    void Print() override { log_ << "Print"; }
    void ShowReport() override { log_ << "ShowReport"; }
    void DesignReport() override { log_ << "DesignReport"; }

private:
    QStringList& log_;
};
