# Build metadata: version numbers, extra text, source-control hash and build date.
#
# Generated/BuildInfo.h is rewritten only when something other than the date would change (a new commit,
# another version or extra text, a changed template). Otherwise it stays byte-identical, so a configure
# with nothing changed recompiles and relinks nothing; the date is that of the first build of the commit.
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

    # A commit, checkout or reset moves HEAD or the branch it names; configuring again then picks up the
    # new hash. Only files that exist are watched: a missing one would make every build reconfigure.
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --symbolic-full-name HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE _fl_git_ref OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(_fl_git_watched HEAD packed-refs)
    if(_fl_git_ref MATCHES "^refs/")
        list(APPEND _fl_git_watched ${_fl_git_ref})
    endif()
    foreach(_fl_git_file IN LISTS _fl_git_watched)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path ${_fl_git_file}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE _fl_git_path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(_fl_git_path AND EXISTS ${_fl_git_path})
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_fl_git_path})
        endif()
    endforeach()
endif()

set(_fl_build_info ${PROJECT_BINARY_DIR}/Generated/BuildInfo.h)
set(_fl_build_info_template ${CMAKE_CURRENT_LIST_DIR}/BuildInfo.h.in)

# The header as it would be with the date it already holds: when that is what is there, nothing but the
# date could change and the file is left alone.
set(_fl_keep FALSE)
if(EXISTS ${_fl_build_info})
    file(STRINGS ${_fl_build_info} _fl_old_date REGEX "^#define FL_BUILD_DATE_TIME L\".*\"$")
    if(_fl_old_date MATCHES "^#define FL_BUILD_DATE_TIME L\"(.*)\"$")
        set(FL_BUILD_DATE_TIME "${CMAKE_MATCH_1}")
        file(READ ${_fl_build_info_template} _fl_template)
        string(CONFIGURE "${_fl_template}" _fl_expected @ONLY)
        file(READ ${_fl_build_info} _fl_current)
        if(_fl_current STREQUAL _fl_expected)
            set(_fl_keep TRUE)
        endif()
    endif()
endif()

if(NOT _fl_keep)
    string(TIMESTAMP FL_BUILD_DATE_TIME "%b %d %Y %H:%M:%S")
    # The C compiler's __DATE__ form: a one-digit day is padded with a blank ("Aug  9 2020"), not a zero.
    string(REGEX REPLACE "^([A-Za-z]+) 0" "\\1  " FL_BUILD_DATE_TIME "${FL_BUILD_DATE_TIME}")
    configure_file(${_fl_build_info_template} ${_fl_build_info} @ONLY)
else()
    # Still a configure input, so a changed template reconfigures.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_fl_build_info_template})
endif()
