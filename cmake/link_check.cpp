// Empty: the link checks of cmake/UstTargets.cmake link a whole static
// library into a shared object, which needs one source of its own.
