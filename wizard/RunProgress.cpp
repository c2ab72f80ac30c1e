#include "RunProgress.h"

RunProgress* Progress = nullptr;
