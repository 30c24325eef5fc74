/*
 * Runs a script with a wx window as its host, while the interpreter, not wx, keeps control.
 * RunInWindow builds the toolkit session, event loop, host, machine and interpreter in that order,
 * and the interpreter then calls the host to draw, wait and ask for input. Window events are
 * handled when the host pumps or dispatches them; their handlers fill a shared UserInput that
 * later host calls read. Closing the window sets m_closed and clears m_frame, which ends the waits
 * and makes drawing do nothing.
 */
#include "WindowRun.h"

#include <wx/evtloop.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <iostream>
#include <map>
#include <set>

#include "CloseSignal.h"
#include "Cp932Text.h"
#include "Heartbeat.h"
#include "Interpreter.h"
#include "Pulse.h"
#include "ShellOpen.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest the window waits for events at a time, and so how late it may
// see a close request sent as a signal.
constexpr unsigned long kEventSliceMs = 50;

// A script that does not wait still has its window answer and repaint this
// often; after kHintAfter without a wait the caption says what is missing.
constexpr auto kBusySlice = std::chrono::milliseconds(40);
constexpr auto kHintAfter = std::chrono::seconds(2);
// Well within the five seconds after which the watcher takes the game for silent.
constexpr int kHeartbeatMs = 500;
// Japanese for "please put an await in the loop"; ShowCaption puts it after the title.
constexpr const char* kAwaitHintUtf8 = "（ループに await を入れてください）";

struct KeyRow {
    int wxKey;
    int virtualKey;
};

// wx key codes and the Windows virtual-key numbers scripts test; letters
// and digits have the same number in both.
constexpr KeyRow kKeys[] = {
    {WXK_BACK, 0x08},     {WXK_TAB, 0x09},       {WXK_RETURN, 0x0D},   {WXK_NUMPAD_ENTER, 0x0D},
    {WXK_SHIFT, 0x10},    {WXK_CONTROL, 0x11},   {WXK_RAW_CONTROL, 0x11}, {WXK_ALT, 0x12},
    {WXK_ESCAPE, 0x1B},   {WXK_SPACE, 0x20},     {WXK_PAGEUP, 0x21},   {WXK_PAGEDOWN, 0x22},
    {WXK_END, 0x23},      {WXK_HOME, 0x24},      {WXK_LEFT, 0x25},     {WXK_UP, 0x26},
    {WXK_RIGHT, 0x27},    {WXK_DOWN, 0x28},      {WXK_INSERT, 0x2D},   {WXK_DELETE, 0x2E},
    {WXK_NUMPAD_LEFT, 0x25}, {WXK_NUMPAD_UP, 0x26}, {WXK_NUMPAD_RIGHT, 0x27}, {WXK_NUMPAD_DOWN, 0x28},
    {WXK_F1, 0x70},       {WXK_F2, 0x71},        {WXK_F3, 0x72},       {WXK_F4, 0x73},
    {WXK_F5, 0x74},       {WXK_F6, 0x75},        {WXK_F7, 0x76},       {WXK_F8, 0x77},
    {WXK_F9, 0x78},       {WXK_F10, 0x79},       {WXK_F11, 0x7A},      {WXK_F12, 0x7B},
};

// Small letters share the number of the capital, so 'a' (97) gives 65. A key without a row gives
// -1, which the callers ignore.
int VirtualKey(int wxKey) {
    if ((wxKey >= 'A' && wxKey <= 'Z') || (wxKey >= '0' && wxKey <= '9'))
        return wxKey;
    if (wxKey >= 'a' && wxKey <= 'z')
        return wxKey - 'a' + 'A';
    for (const KeyRow& row : kKeys)
        if (row.wxKey == wxKey)
            return row.virtualKey;
    return -1;
}

// When the conversion yields nothing, the bytes are taken as UTF-8 as they stand.
wxString FromCp932(const std::string& cp932) { return wxString::FromUTF8(Cp932ToUtf8(cp932).value_or(cp932)); }

// What the picture's panel learns of the user: keys and mouse buttons held
// (the buttons as virtual keys 1, 2 and 4), where the mouse is, and what the
// script may answer (onkey, onclick, the objects).
struct UserInput {
    // A set, so a key that repeats while held is in here once and a single release takes it out.
    std::set<int> keys;
    std::pair<int, int> mouse{0, 0};
    // In the order they happened; TakeEvent takes them from the front.
    std::deque<WindowEvent> events;
};

struct MouseButtonRow {
    const wxEventTypeTag<wxMouseEvent>& down;
    const wxEventTypeTag<wxMouseEvent>& up;
    int virtualKey;
    int button;  // onclick's iparam
};

const MouseButtonRow kMouseButtons[] = {
    {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, 0x01, 0},
    {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, 0x02, 1},
    {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, 0x04, 2},
};

// Draws the last picture it was given and writes the user's input into a UserInput it does not
// own, which has to outlive the panel because the handlers keep references to it.
class PicturePanel : public wxPanel {
public:
    // wxWANTS_CHARS brings Tab, Enter and the arrows to the panel; wx would otherwise use them to
    // move between controls.
    PicturePanel(wxWindow* parent, UserInput& input)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS), m_keys(input.keys) {
        Bind(wxEVT_MOTION, [&input](wxMouseEvent& e) { input.mouse = {e.GetX(), e.GetY()}; });
        for (const MouseButtonRow& row : kMouseButtons) {
            Bind(row.down, [this, &input, row](wxMouseEvent& e) {
                // A click on the picture takes the keyboard back from a text field or button that
                // had it.
                SetFocus();
                input.mouse = {e.GetX(), e.GetY()};
                input.keys.insert(row.virtualKey);
                // The click is queued besides being held in keys, so a press and release between
                // two looks of the script is not lost to onclick.
                WindowEvent click;
                click.kind = WindowEvent::Kind::Click;
                click.key = row.button;
                click.x = e.GetX();
                click.y = e.GetY();
                input.events.push_back(click);
            });
            Bind(row.up, [&input, row](wxMouseEvent&) { input.keys.erase(row.virtualKey); });
        }
        // The picture is painted over the old one without erasing first, which would flicker.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            // The paint DC is made even without a picture: on Windows an unanswered paint request
            // would keep coming back.
            wxPaintDC dc(this);
            if (m_bitmap.IsOk())
                dc.DrawBitmap(m_bitmap, 0, 0);
        });
        // A held key repeats this event, and each repeat queues another Key event while the set
        // stays the same.
        Bind(wxEVT_KEY_DOWN, [this, &input](wxKeyEvent& e) {
            if (const int vk = VirtualKey(e.GetKeyCode()); vk >= 0) {
                m_keys.insert(vk);
                WindowEvent key;
                key.kind = WindowEvent::Kind::Key;
                key.key = vk;
                input.events.push_back(key);
            }
        });
        Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
            if (const int vk = VirtualKey(e.GetKeyCode()); vk >= 0)
                m_keys.erase(vk);
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            // The release of a key goes to whichever window then has the focus, so a key held now
            // would otherwise seem held for good. Mouse buttons share the set and are cleared too.
            m_keys.clear();
            e.Skip();
        });
    }

    void Show(const Image& image) {
        // The last argument tells wx that the pixels are not its own to free. The cast is needed
        // only because the constructor takes a plain pointer; the bitmap made next has its own
        // copy.
        wxImage picture(image.width, image.height, const_cast<unsigned char*>(image.rgb.data()), true);
        m_bitmap = wxBitmap(picture);
        Refresh(false);
        // Paints at once instead of at the next round of events, so the picture shows even if the
        // script goes straight on.
        Update();
    }

private:
    std::set<int>& m_keys;
    wxBitmap m_bitmap;
};

// The interpreter's view of the window. The loop it refers to must outlive it, since the
// destructor still handles events.
class WindowHost : public Host {
public:
    explicit WindowHost(wxGUIEventLoop& loop) : m_loop(loop) {
        // The user cannot resize or maximize the window; its size follows SetSize alone.
        m_frame = new wxFrame(nullptr, wxID_ANY, "HSP 3", wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_FRAME_STYLE & ~(wxRESIZE_BORDER | wxMAXIMIZE_BOX));
        m_panel = new PicturePanel(m_frame, m_input);
        m_frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            // A caught request leaves the window open and is kept until TakeCloseRequest. One that
            // cannot be vetoed closes the window even when the script catches requests.
            if (m_catchClose && e.CanVeto()) {
                m_closeAsked = true;
                e.Veto();
                return;
            }
            m_closed = true;
            m_frame->Destroy();
            // Destroy only marks the frame for deletion, so the pointer is cleared here to keep
            // later calls off it.
            m_frame = nullptr;
        });
        // Sized before it is shown, so the window does not appear in another size first.
        SetSize(640, 480);
        m_frame->Show();
        m_panel->SetFocus();
        // A timer's beat comes only while the window's events are seen to.
        Heartbeat();
        m_heartbeat.Bind(wxEVT_TIMER, [](wxTimerEvent&) { Heartbeat(); });
        m_heartbeat.Start(kHeartbeatMs);
        Pump();
    }
    ~WindowHost() override {
        if (m_frame)
            m_frame->Destroy();
        // wx deletes a destroyed frame in idle time, which Pump runs. It has to happen here, while
        // m_input and the other members that the handlers refer to still exist.
        Pump();
    }

    void Present(const Machine& machine) override {
        Show(machine);
        Pump();
    }
    void Show(const Machine& machine) override {
        if (m_frame)
            m_panel->Show(machine.Shown());
    }
    // Counted from the mark the last await left, not from now: a script that worked for 10 ms and
    // then awaits 16 pauses for the remaining 6.
    void Await(std::int32_t milliseconds) override { WaitUntil(m_lastAwait, std::chrono::milliseconds(milliseconds)); }
    void Busy(Machine& machine) override {
        const auto now = Clock::now();
        // Calls closer together than kBusySlice return here, so a busy script pays for little more
        // than reading the clock.
        if (now - m_lastBreath < kBusySlice)
            return;
        m_lastBreath = now;
        // The hint goes up once and stays until Waited takes it down.
        if (!m_hinting && now - m_lastWaited >= kHintAfter) {
            m_hinting = true;
            ShowCaption();
        }
        Show(machine);
        Pump();
    }
    void Tick(Machine& machine) override { Busy(machine); }
    std::int32_t PaceFrames(std::int32_t framesPerSecond) override {
        const auto before = m_lastPace;
        // 60 frames a second make an interval of 16666 microseconds; a rate of 0 or less makes
        // none, and the call only lets events through.
        WaitUntil(m_lastPace, std::chrono::microseconds(framesPerSecond > 0 ? 1000000 / framesPerSecond : 0));
        // Measured between the marks WaitUntil leaves, so a frame that comes up to 100 ms late
        // still counts as on time. 16666 microseconds give 60 again; with no time between the
        // marks the asked rate is returned, which avoids dividing by zero.
        const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(m_lastPace - before).count();
        return spent > 0 ? static_cast<std::int32_t>(1000000 / spent) : framesPerSecond;
    }
    bool KeyDown(int virtualKey) override { return m_input.keys.count(virtualKey) > 0; }
    std::pair<int, int> DesktopSize() override {
        const wxSize size = wxGetDisplaySize();
        return {size.GetWidth(), size.GetHeight()};
    }
    void OpenWithDesktop(const std::string& path) override { ShellOpen(path); }
    std::pair<int, int> MousePosition() override { return m_input.mouse; }
    void MoveMouse(int x, int y) override {
        // Set at once, so MousePosition agrees without waiting for the motion event.
        m_input.mouse = {x, y};
        if (m_frame)
            m_panel->WarpPointer(x, y);
    }
    void PlaceObject(const GameObject& object) override {
        if (!m_frame)
            return;
        const wxPoint at(object.x, object.y);
        const wxSize size(object.width, object.height);
        // The handlers outlive this call and the reference to the object, so they keep the id by
        // value and send it with their events.
        const int id = object.id;
        if (object.kind == ObjectKind::Button) {
            auto* button = new wxButton(m_panel, wxID_ANY, FromCp932(object.text), at, size);
            button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
                WindowEvent pressed;
                pressed.kind = WindowEvent::Kind::Button;
                pressed.id = id;
                m_input.events.push_back(pressed);
            });
            FollowKeys(button);
            m_objects[id] = button;
            // Dress finds the window through m_objects, so it must come after the entry is made.
            Dress(object);
            return;
        }
        if (object.kind == ObjectKind::Check || object.kind == ObjectKind::Combo || object.kind == ObjectKind::List) {
            m_objects[id] = PlaceChoice(object, at, size);
            FollowKeys(m_objects[id]);
            Dress(object);
            return;
        }
        // Every other kind is a text field, with several lines for a Mesbox.
        const long style = (object.kind == ObjectKind::Mesbox ? wxTE_MULTILINE : 0) | (object.editable ? 0 : wxTE_READONLY);
        auto* field = new wxTextCtrl(m_panel, wxID_ANY, FromCp932(object.text), at, size, style);
        field->Bind(wxEVT_TEXT, [this, id, field](wxCommandEvent&) {
            WindowEvent typed;
            typed.kind = WindowEvent::Kind::Text;
            typed.id = id;
            // The event carries the field's whole text, not just the change, in code page 932, or
            // in UTF-8 when the conversion yields nothing.
            const std::string utf8 = field->GetValue().ToStdString(wxConvUTF8);
            typed.text = Utf8ToCp932(utf8).value_or(utf8);
            m_input.events.push_back(typed);
        });
        FollowKeys(field);
        m_objects[id] = field;
        Dress(object);
    }
    void SetObjectValue(int id, std::int32_t value) override {
        const auto found = m_objects.find(id);
        if (found == m_objects.end())
            return;
        // Only a check box takes a value here. SetValue sends no event, so the script's own change
        // does not come back to it as a Choice.
        if (auto* box = dynamic_cast<wxCheckBox*>(found->second))
            box->SetValue(value != 0);
    }
    void EnableObject(int id, bool enabled) override {
        if (const auto found = m_objects.find(id); found != m_objects.end())
            found->second->Enable(enabled);
    }
    void SetObjectText(int id, const std::string& cp932) override {
        const auto found = m_objects.find(id);
        if (found == m_objects.end())
            return;
        // ChangeValue, unlike SetValue, sends no text event, so the script does not see its own
        // text as typed. Combo boxes and lists are both item containers and get a new set of
        // lines; what is left takes the text as its label.
        if (auto* field = dynamic_cast<wxTextCtrl*>(found->second))
            field->ChangeValue(FromCp932(cp932));
        else if (auto* items = dynamic_cast<wxItemContainer*>(found->second))
            items->Set(Items(cp932));
        else
            found->second->SetLabel(FromCp932(cp932));
    }
    void RemoveObjects() override {
        // The panel owns these windows and the map only refers to them, so it is emptied as soon
        // as they are destroyed.
        for (auto& [id, window] : m_objects)
            window->Destroy();
        m_objects.clear();
    }
    std::optional<WindowEvent> TakeEvent() override {
        if (m_input.events.empty())
            return std::nullopt;
        WindowEvent event = std::move(m_input.events.front());
        m_input.events.pop_front();
        return event;
    }
    bool KeepsWaiting() override { return !m_closed; }
    void SetTitle(const std::string& cp932) override {
        m_title = FromCp932(cp932);
        ShowCaption();
    }
    void SetSize(int width, int height) override {
        if (!m_frame)
            return;
        // The size is that of the picture: SetClientSize leaves the frame's border and title out,
        // and the panel fills the rest from corner to corner.
        m_panel->SetMinSize(wxSize(width, height));
        m_frame->SetClientSize(width, height);
        m_panel->SetSize(0, 0, width, height);
    }
    std::int32_t Dialog(const std::string& text, std::int32_t type, const std::string& caption) override {
        // Bit 1 of the type asks yes or no, bit 0 makes it a warning: 0 and 1 show an OK button, 2
        // and 3 a question.
        const bool question = (type & 3) >= 2;
        const long style = (question ? wxYES_NO : wxOK) | ((type & 1) ? wxICON_WARNING : wxICON_INFORMATION);
        const int answer = wxMessageBox(FromCp932(text), FromCp932(caption), style, m_frame);
        // The numbers are those of Windows' message boxes: 6 for yes, 7 for no, 1 for OK.
        return question ? (answer == wxYES ? 6 : 7) : 1;
    }
    void PlaySound(const std::shared_ptr<const PcmSound>& sound, Repeat repeat) override { PlaySoundAsync(sound, repeat); }
    // The leading :: picks the audio function; without it the method would call itself.
    void StopSounds() override { ::StopSounds(); }
    bool QuitRequested() override { return m_closed; }
    void CatchCloseRequests(bool catchThem) override { m_catchClose = catchThem; }
    bool TakeCloseRequest() override {
        // Reading the request clears it, so each one is answered once.
        const bool asked = m_closeAsked;
        m_closeAsked = false;
        return asked;
    }
    void WaitForClose() override {
        Waited();
        // A queued event ends the wait as well as a close, so the caller has to look at what
        // happened and may wait again.
        while (!m_closed && !m_closeAsked && m_input.events.empty())
            Dispatch(kEventSliceMs);
    }
    void ReportError(const std::string& utf8) override {
        std::cerr << utf8 << std::endl;
        wxMessageBox(wxString::FromUTF8(utf8), "hsp3.exe", wxOK | wxICON_ERROR, m_frame);
    }

private:
    // The items of a combo box or a list, one a line.
    static wxArrayString Items(const std::string& cp932) {
        wxArrayString items;
        std::size_t start = 0;
        // "a", an empty line and "b" with a line end after it give three items: the empty line
        // counts, but the end of the last line starts no further item. A carriage return before
        // the line end is dropped.
        while (start < cp932.size()) {
            const std::size_t end = cp932.find('\n', start);
            std::string item = cp932.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!item.empty() && item.back() == '\r')
                item.pop_back();
            items.Add(FromCp932(item));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return items;
    }

    // A check box, combo box or list; what the user picks goes back as a Choice.
    wxWindow* PlaceChoice(const GameObject& object, wxPoint at, wxSize size) {
        const int id = object.id;
        // Each control's handler keeps its own copy of this, so it still works after PlaceChoice
        // has returned.
        auto chosen = [this, id](int value) {
            WindowEvent event;
            event.kind = WindowEvent::Kind::Choice;
            event.id = id;
            event.key = value;
            m_input.events.push_back(event);
        };
        if (object.kind == ObjectKind::Check) {
            auto* box = new wxCheckBox(m_panel, wxID_ANY, FromCp932(object.text), at, size);
            box->SetValue(object.value != 0);
            box->Bind(wxEVT_CHECKBOX, [box, chosen](wxCommandEvent&) { chosen(box->GetValue() ? 1 : 0); });
            return box;
        }
        if (object.kind == ObjectKind::Combo) {
            auto* combo = new wxChoice(m_panel, wxID_ANY, at, size, Items(object.text));
            combo->SetSelection(object.value);
            combo->Bind(wxEVT_CHOICE, [combo, chosen](wxCommandEvent&) { chosen(combo->GetSelection()); });
            return combo;
        }
        auto* list = new wxListBox(m_panel, wxID_ANY, at, size, Items(object.text));
        // An index below 0 or past the last item leaves nothing selected; the sign is tested
        // first, since the cast would turn -1 into a huge number.
        if (object.value >= 0 && static_cast<unsigned>(object.value) < list->GetCount())
            list->SetSelection(object.value);
        list->Bind(wxEVT_LISTBOX, [list, chosen](wxCommandEvent&) { chosen(list->GetSelection()); });
        return list;
    }

    // objgray and objcolor, as the object was placed.
    void Dress(const GameObject& object) {
        wxWindow* window = m_objects[object.id];
        window->Enable(object.enabled);
        // 0 keeps the toolkit's own colour. Otherwise the bytes are red, green and blue from the
        // top: 0xFF8000 gives 255, 128, 0.
        if (object.textColour != 0)
            window->SetForegroundColour(wxColour(object.textColour >> 16 & 0xFF, object.textColour >> 8 & 0xFF, object.textColour & 0xFF));
    }

    // getkey and stick see the keyboard whichever object has the focus, as
    // in HSP; the object still gets its keys.
    void FollowKeys(wxWindow* object) {
        // Only the held keys are noted here; unlike the panel, an object queues no Key event. Skip
        // passes the key on to the control.
        object->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            if (const int vk = VirtualKey(e.GetKeyCode()); vk >= 0)
                m_input.keys.insert(vk);
            e.Skip();
        });
        object->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
            if (const int vk = VirtualKey(e.GetKeyCode()); vk >= 0)
                m_input.keys.erase(vk);
            e.Skip();
        });
    }

    void ShowCaption() {
        if (m_frame)
            m_frame->SetTitle(m_hinting ? m_title + wxString::FromUTF8(kAwaitHintUtf8) : m_title);
    }

    void Waited() {
        m_lastWaited = Clock::now();
        if (m_hinting) {
            m_hinting = false;
            ShowCaption();
        }
    }

    // Handles what is waiting without blocking for more. Idle work, such as deleting destroyed
    // windows, has to be asked for here because no wx main loop runs to do it.
    void Pump() {
        while (m_loop.Pending())
            m_loop.Dispatch();
        wxTheApp->ProcessIdle();
        CloseOnSignal();
    }

    void Dispatch(unsigned long milliseconds) {
        // DispatchTimeout's answer says nothing here: on GTK it is -1 after a timeout too.
        m_loop.DispatchTimeout(std::min(milliseconds, kEventSliceMs));
        CloseOnSignal();
    }

    void CloseOnSignal() {
        // Goes through the same handler as the window's close button, so a script that catches
        // close requests catches this one too. The frame is tested first, so no signal is taken
        // once the window is gone.
        if (m_frame && TakeCloseSignal())
            m_frame->Close();
    }

    // Lets the window live while the time passes. A close request that the
    // script catches cuts the wait short, so that its onexit label runs now.
    void WaitUntil(Clock::time_point& last, std::chrono::microseconds interval) {
        const auto due = last + interval;
        // Runs even when the time is already up, so an await of 0 still lets the window answer.
        Pump();
        for (auto now = Clock::now(); now < due && !m_closed && !m_closeAsked; now = Clock::now()) {
            // Less than a millisecond left rounds down to 0 and is raised to 1, so the loop sleeps
            // instead of spinning.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            Dispatch(static_cast<unsigned long>(std::max<long long>(1, left)));
        }
        Waited();
        // A wait that ends slightly late leaves its mark at due, so delays do not add up: awaits
        // of 16 ms are due at 16, 32 and 48 even if the first one woke at 17. The max keeps a
        // negative interval from moving the mark back.
        const auto now = Clock::now();
        // A program that fell behind starts counting afresh instead of racing.
        last = now - due > std::chrono::milliseconds(100) ? now : std::max(due, last);
    }

    wxGUIEventLoop& m_loop;
    // Owned by wx; null once the window is closed.
    wxFrame* m_frame = nullptr;
    // A child of the frame and deleted with it, so it may be used only while m_frame is set.
    PicturePanel* m_panel = nullptr;
    UserInput m_input;
    std::map<int, wxWindow*> m_objects;
    bool m_closed = false;
    bool m_catchClose = false;
    // A close request the script catches and has not yet taken; it also cuts waits short.
    bool m_closeAsked = false;
    wxString m_title = "HSP 3";
    bool m_hinting = false;
    Clock::time_point m_lastWaited = Clock::now();
    // When Busy last drew and handled events.
    Clock::time_point m_lastBreath = Clock::now();
    wxTimer m_heartbeat;
    // Apart from m_lastPace, so a script that uses both await and frame pacing does not have one
    // shift the other's schedule.
    Clock::time_point m_lastAwait = Clock::now();
    Clock::time_point m_lastPace = Clock::now();
};

class RuntimeApp : public wxApp {
public:
    // Does not call the base version, which would parse the command line.
    bool OnInit() override { return true; }
    int OnRun() override { return 0; }
};

// wx without its own main loop: the interpreter is the loop, and lets the
// window's events through whenever the script waits or shows a frame.
struct WxSession {
    bool ready = false;
    WxSession(int& argc, char** argv) {
        // Set before wxEntryStart, which needs an application object; no wx main macro provides
        // one here.
        wxApp::SetInstance(new RuntimeApp);
        // If the toolkit does not start, OnInit is not tried and ready stays false.
        ready = wxEntryStart(argc, argv) && wxTheApp->CallOnInit();
    }
    ~WxSession() {
        // OnExit is the counterpart of OnInit and runs only if that succeeded; the cleanup after
        // it ends the toolkit.
        if (ready)
            wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// An array and not a literal, because argv wants writable characters; being global, it outlives
// each session.
char kProgramName[] = "hsp3.exe";

}  // namespace

int RunInWindow(const Program& program, const std::string& currentDir, const std::string& programDir,
                std::optional<RuntimeError>& fault) {
    // A close request while the toolkit starts, which takes a while on a
    // busy machine, is kept for the run's first look, not taken for a kill.
    CatchCloseSignal();
    int argc = 1;
    char* argv[] = {kProgramName, nullptr};
    // Made before any window or loop, and so destroyed after all of them.
    WxSession session(argc, argv);
    if (!session.ready) {
        std::cerr << "hsp3.exe: no display for the window" << std::endl;
        return 1;
    }
    const Pulse pulse;
    wxGUIEventLoop loop;
    // Makes this the active loop until the function returns. No main loop does so, and wx looks
    // for the active one when it handles events or shows a message box.
    wxEventLoopActivator active(&loop);
    int code = 0;
    {
        // The inner block ends the host while the loop is still active, since its destructor pumps
        // events. The interpreter and the machine, which refer to the host, go before it.
        WindowHost host(loop);
        Machine machine(host);
        machine.currentDir = currentDir;
        machine.programDir = programDir;
        // The same 640 by 480 the host gives its window, in white, with one depth entry a pixel.
        machine.canvas.Resize(640, 480, {255, 255, 255});
        machine.depth.assign(640 * 480, 0);
        Interpreter interpreter(program, machine);
        if (const std::optional<RuntimeError> error = interpreter.Run()) {
            // Shown while the host still exists, as its window is the parent of the box. A fault
            // makes the exit code 1; otherwise it is the script's own.
            host.ReportError(DescribeError(*error, program.scriptName));
            fault = error;
            code = 1;
        } else {
            code = machine.exitCode;
        }
    }
    return code;
}

void ShowStartupProblem(const std::string& utf8) {
    // Written before the toolkit is tried, so the message gets out even without a display.
    std::cerr << utf8 << std::endl;
    int argc = 1;
    char* argv[] = {kProgramName, nullptr};
    // A short session of its own, just for the box.
    WxSession session(argc, argv);
    if (session.ready)
        wxMessageBox(wxString::FromUTF8(utf8), "hsp3.exe", wxOK | wxICON_ERROR);
}
