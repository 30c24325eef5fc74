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

    std::int32_t m_nLineCount = 1;
    std::int32_t m_nFirstLine = 0;
    std::int32_t m_nLineHeight = 0;
    std::int32_t m_nTextLeft = 1;
    std::int32_t m_nTextTop = 0;
    std::int32_t m_nDigitWidth = 0;  // advance of the font's widest digit

private:
    void OnPaint(wxPaintEvent& event);

    const wxStyledTextCtrl* m_editor;  // the editor whose lines it numbers; a sibling
    std::function<LatestStepFacts()> m_arrow;
    LineMarks m_marks;
};
