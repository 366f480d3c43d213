# One set of flags for every target, so that all builds compute the same bits.
add_compile_options(-Wall -Wextra -ffp-contract=off -fno-fast-math)
# GCC 12 compiles C++ with "fast" excess precision, and its vectorizers then
# drop roundings to float inside double expressions (float(x) used at double
# width); -fexcess-precision=standard exists for C++ only from GCC 13.
add_compile_options(-fno-tree-vectorize)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i[3-6]86" OR CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_compile_options(-msse2 -mfpmath=sse)
endif()
if(QUELVARN_WERROR)
  add_compile_options(-Werror)
endif()

set(QUELVARN_SANITIZE "" CACHE STRING "Sanitizers: address,undefined or thread")
if(QUELVARN_SANITIZE)
  add_compile_options(-fsanitize=${QUELVARN_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${QUELVARN_SANITIZE})
endif()
