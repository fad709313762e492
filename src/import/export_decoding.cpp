#include "export_decoding.h"
