// The counting heap hooks of the tests are the testing kit's.
#ifndef QEL_TESTS_SUPPORT_TEST_HEAP_H
#define QEL_TESTS_SUPPORT_TEST_HEAP_H

#include "gui/testing/gui_testing_heap.h"

using qel_CTestHeap = qel_CGuiTestingHeap;

#endif
