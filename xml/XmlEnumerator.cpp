#include "xml/XmlEnumerator.h"
