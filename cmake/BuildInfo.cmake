# Build metadata: version numbers, extra text, source-control hash and build date.
# Written at configure time, so an incremental build does not relink everything.
find_package(Git QUIET)
set(FL_GIT_HASH "")
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE FL_GIT_HASH OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET RESULT_VARIABLE _fl_git_result)
    if(NOT _fl_git_result EQUAL 0)
        set(FL_GIT_HASH "")
    endif()
endif()
string(TIMESTAMP FL_BUILD_DATE_TIME "%b %d %Y %H:%M:%S")
# The C compiler's __DATE__ form: a one-digit day is padded with a blank ("Aug  9 2020"), not a zero.
string(REGEX REPLACE "^([A-Za-z]+) 0" "\\1  " FL_BUILD_DATE_TIME "${FL_BUILD_DATE_TIME}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildInfo.h.in ${PROJECT_BINARY_DIR}/Generated/BuildInfo.h @ONLY)
