// The whole view library.
#pragma once

#include "lib/cbitmap.h"
#include "lib/ccolor.h"
#include "lib/cdrawcontext.h"
#include "lib/cfont.h"
#include "lib/cframe.h"
#include "lib/cgraphicstransform.h"
#include "lib/coffscreencontext.h"
#include "lib/cpoint.h"
#include "lib/crect.h"
#include "lib/cstring.h"
#include "lib/cview.h"
#include "lib/cviewcontainer.h"
#include "lib/iscalefactorchangedlistener.h"
#include "lib/vstguibase.h"
#include "lib/vstguiinit.h"
