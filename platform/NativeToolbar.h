#pragma once

class wxToolBar;

// Gives every button of a realised toolbar the size of its first button,
// label included. The toolkit would otherwise size each button by its own
// label.
void SizeButtonsLikeFirst(wxToolBar& toolbar);
