// The UI description part of the kit.
#pragma once

#include "uidescription/icontroller.h"
#include "uidescription/iuidescription.h"
#include "uidescription/iviewcreator.h"
#include "uidescription/uiattributes.h"
#include "uidescription/uiviewfactory.h"
