#pragma once
#include "PageWriterBinding.h"

// The writers of this program's guide pages, indexed by PageWriterId, for
// the page router.
const PageWriterTable& GuidePageWriters();
