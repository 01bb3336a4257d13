#pragma once
// A file of the lowest folder that includes one of a higher folder: the layering check must refuse it.
#include "game/school/high.h"
