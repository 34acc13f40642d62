#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace etiket {

struct LabelFields;

// What the label actions need of the report component `Rapor`. The actions never look at
// a result. Failures the engine reports itself (damaged templates, script errors, no
// printer) stay inside the implementation; a template that exists but cannot be opened is
// thrown as an exception derived from std::exception whose what() holds the user's text
// in UTF-8, and the action shows it in an error box.
class ReportComponent {
public:
    virtual ~ReportComponent() = default;

    // Empties the report definition first, also when the file is missing. An existing
    // file becomes the component's file name and its definition is read; a missing one
    // leaves the definition and the file name empty.
    virtual void LoadFromFile(const QString& fileName) = 0;

    // Builds the pages from the loaded definition, discarding pages prepared before. The
    // program's component builds them together with the Print that follows, so that its print
    // dialog can show at the first page.
    virtual void PrepareReport() = 0;

    // Prints the prepared pages, through the print dialog unless the template turns it off.
    virtual void Print() = 0;

    // Opens the modal preview, preparing the pages anew; returns when it is closed.
    virtual void ShowReport() = 0;

    // Opens the modal designer on the loaded definition; returns when it is closed.
    virtual void DesignReport() = 0;
};

// Makes the window's report component over the label fields that feed its datasets;
// `owner` parents the engine's windows.
using ReportComponentFactory =
    std::function<std::unique_ptr<ReportComponent>(LabelFields& fields, QWidget* owner)>;

// The program's report component.
std::unique_ptr<ReportComponent> createReportComponent(LabelFields& fields, QWidget* owner);

} // namespace etiket
