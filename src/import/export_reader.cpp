#include "export_reader.h"
