#include "LineMargin.h"

#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/stc/stc.h>

#include "LineMarginPicture.h"

namespace {

wxColour ToColour(Rgb rgb) { return wxColour(rgb.r, rgb.g, rgb.b); }

}  // namespace

LineMargin::LineMargin(wxWindow* parent, const wxStyledTextCtrl* editor, std::function<LatestStepFacts()> arrow)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      m_editor(editor),
      m_arrow(std::move(arrow)) {
    // Every paint covers the whole window, so no erase is wanted before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &LineMargin::OnPaint, this);
}

void LineMargin::SetLineMarks(LineMarks marks) {
    m_marks = std::move(marks);
    Refresh(false);
}

void LineMargin::SetFontMetrics(std::int32_t lineHeight, std::int32_t digitWidth) {
    m_lineHeight = lineHeight;
    m_digitWidth = digitWidth;
}

void LineMargin::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Pixel-exact like GDI: the arrows' edges are not blended into the grey.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext())
        gc->SetAntialiasMode(wxANTIALIAS_NONE);

    const wxSize client = GetClientSize();

    MarginLayout layout;
    layout.firstLine = m_editor->GetFirstVisibleLine();
    layout.lineCount = m_editor->GetLineCount();
    layout.lineHeight = m_lineHeight;
    layout.textTop = 0;
    layout.textLeft = kTextLeft;
    layout.digitWidth = m_digitWidth;
    layout.clientWidth = client.x;
    layout.clientHeight = client.y;
    const MarginPicture picture = LineMarginPicture(layout, m_arrow(), m_marks);

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToColour(picture.fill)));
    dc.DrawRectangle(0, 0, picture.width, picture.height);

    for (const MarginBand& band : picture.bands) {
        dc.SetBrush(wxBrush(ToColour(band.colour)));
        dc.DrawRectangle(band.x, band.y, band.width, band.height);
    }

    // A number is black on an opaque box, white as a fresh GDI context draws
    // it unless its line is marked.
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextForeground(*wxBLACK);
    for (const MarginNumber& number : picture.numbers) {
        dc.SetTextBackground(ToColour(number.background));
        dc.DrawText(wxString::FromUTF8(number.text), number.x, number.y);
    }

    // Each arrow stays within its own line and right of every number, so
    // drawing them after all the numbers looks the same as after each one.
    for (const MarginArrow& arrow : picture.arrows) {
        dc.SetPen(wxPen(ToColour(arrow.colour), 1));
        dc.SetBrush(wxBrush(ToColour(arrow.colour)));
        std::vector<wxPoint> points;
        for (const MarginPoint& p : arrow.points)
            points.emplace_back(p.x, p.y);
        dc.DrawPolygon(static_cast<int>(points.size()), points.data());
    }
    for (const MarginTick& tick : picture.ticks) {
        dc.SetPen(wxPen(ToColour(tick.colour), 3));
        std::vector<wxPoint> points;
        for (const MarginPoint& p : tick.points)
            points.emplace_back(p.x, p.y);
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
}
