#pragma once
#include "PageWriterBinding.h"

// The writers of this program's guide pages, for the page router.
const PageWriters& GuidePageWriters();
