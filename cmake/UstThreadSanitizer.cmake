# UST_TSAN: every target of the tree built with ThreadSanitizer. It cannot be
# combined with AddressSanitizer, so it needs a tree of its own (the test
# command's build/tsan, which builds only the concurrency tests).
if(UST_TSAN)
  if(UST_SANITIZE)
    message(FATAL_ERROR "UST_TSAN and UST_SANITIZE exclude each other: build them in separate trees")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
