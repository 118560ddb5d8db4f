#pragma once
// Entry points of the two built-in script modules; the script engine enters them in the
// interpreter's table of built-in modules before the interpreter starts. Each logs one line
// when its module is first imported.

#include <Python.h>

extern "C" PyObject* PyInit_ve();
extern "C" PyObject* PyInit_scenery();
