# Warnings for our own targets (third-party SDK sources are compiled without them).
function(vorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
