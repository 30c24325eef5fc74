#pragma once
#include <cstdint>
#include <functional>

#include <wx/window.h>

#include "LatestStepFacts.h"
#include "LineMarks.h"

class wxStyledTextCtrl;

// The strip at the editor's left edge with the line numbers and the arrow of
// the latest guide step. It keeps only layout numbers; what it shows is
// worked out afresh at every paint from the editor and the step's arrow as
// it stands.
//
// It stands beside the editor's text area rather than over it: the toolkit
// moves an editor's children along when the editor scrolls its contents, and
// repaints every window that overlaps the editor whenever the editor redraws
// itself completely, as it does on every paste.
class LineMargin : public wxWindow {
public:
    // `arrow` tells at paint time where the latest step's arrow stands.
    LineMargin(wxWindow* parent, const wxStyledTextCtrl* editor, std::function<LatestStepFacts()> arrow);

    bool AcceptsFocus() const override { return false; }

    // The lines marked apart from the arrow; whoever sets them keeps them
    // in step with the text.
    void SetLineMarks(LineMarks marks);
    const LineMarks& GetLineMarks() const { return m_marks; }

    // The editor's line height and the advance of its font's widest digit,
    // which the editor sets whenever its font or zoom changes.
    void SetFontMetrics(std::int32_t lineHeight, std::int32_t digitWidth);
    std::int32_t LineHeight() const { return m_lineHeight; }
    std::int32_t DigitWidth() const { return m_digitWidth; }
    // Where the numbers' column starts.
    static constexpr std::int32_t kTextLeft = 1;

private:
    void OnPaint(wxPaintEvent& event);

    std::int32_t m_lineHeight = 0;
    std::int32_t m_digitWidth = 0;

    const wxStyledTextCtrl* m_editor;  // the editor whose lines it numbers; a sibling
    std::function<LatestStepFacts()> m_arrow;
    LineMarks m_marks;
};
