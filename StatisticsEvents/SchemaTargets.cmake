# Builds a static library from protocol-buffer schema files; protoc runs at build time.
#
#   fl_schema_library(<name> ROOT <import root> PROTOS <file.proto> ... [DEPS ...])
#
# Every file is named by its path below <import root> (that path is also the name under which other
# schema files import it), and its generated header lies at the same path below the generated-schema
# folder of the build tree, e.g. StatisticsEvents/FL/Common/GenericCoreData.proto gives
#   #include "StatisticsEvents/FL/Common/GenericCoreData.pb.h"
# The repository top is always an import root, so every file may import "StatisticsEvents/...".
# The generated folder is a SYSTEM include of the library's users: generated code does not follow
# our warning flags, and its sources are compiled without warnings for the same reason.
set(FL_SCHEMA_OUTPUT_DIR ${PROJECT_BINARY_DIR}/Schema CACHE INTERNAL "Generated schema classes")

function(fl_schema_library name)
    cmake_parse_arguments(ARG "" "ROOT" "PROTOS;DEPS" ${ARGN})
    if(NOT ARG_ROOT)
        message(FATAL_ERROR "fl_schema_library(${name}): ROOT is required")
    endif()
    set(sources)
    foreach(proto IN LISTS ARG_PROTOS)
        get_filename_component(absolute ${proto} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        file(RELATIVE_PATH relative ${ARG_ROOT} ${absolute})
        if(relative MATCHES "^\\.\\.")
            message(FATAL_ERROR "fl_schema_library(${name}): ${proto} is not below ${ARG_ROOT}")
        endif()
        string(REGEX REPLACE "\\.proto$" "" stem ${relative})
        set(header ${FL_SCHEMA_OUTPUT_DIR}/${stem}.pb.h)
        set(source ${FL_SCHEMA_OUTPUT_DIR}/${stem}.pb.cc)
        add_custom_command(
            OUTPUT ${header} ${source}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${FL_SCHEMA_OUTPUT_DIR}
            COMMAND protobuf::protoc --cpp_out=${FL_SCHEMA_OUTPUT_DIR}
                    -I ${ARG_ROOT} -I ${PROJECT_SOURCE_DIR} ${absolute}
            DEPENDS ${absolute} protobuf::protoc
            COMMENT "Generating schema classes from ${relative}"
            VERBATIM)
        list(APPEND sources ${source} ${header})
    endforeach()
    add_library(${name} ${FL_LIBRARY_TYPE} ${sources})
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "-w")
    target_include_directories(${name} SYSTEM PUBLIC ${FL_SCHEMA_OUTPUT_DIR})
    # Full link: the full-runtime files need descriptors, reflection and the extension registry.
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} protobuf::libprotobuf Threads::Threads)
endfunction()
