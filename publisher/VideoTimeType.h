#pragma once

// VideoTimeType is declared beside VideoEumType: the two share their key names.
#include "publisher/VideoEumType.h"
