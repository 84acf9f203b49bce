# Run by CTest, once per test program and locale: adds one test per suite of
# plain tests and one per parameterised test (or typed test instance), each
# running all its tests in one process.
#
# Expects: target, program, tables_list (where the program's list of tests is
# kept between runs), test_locale, environment, properties (name value pairs,
# TIMEOUT being a test's), working_directory.

# A function, since every program and locale includes this file in one scope.
function(tromblo_add_table_tests)
  if(NOT EXISTS "${program}")
    # Counted as failed: CTest cannot find the program it runs.
    add_test("${target}_NOT_BUILT.${test_locale}" "${program}")
    return()
  endif()

  if(NOT EXISTS "${tables_list}" OR "${program}" IS_NEWER_THAN "${tables_list}")
    execute_process(
      COMMAND "${program}" --gtest_list_tests
      WORKING_DIRECTORY "${working_directory}"
      TIMEOUT 60
      RESULT_VARIABLE listing_result
      OUTPUT_VARIABLE listing
      ERROR_VARIABLE listing_errors)
    if(NOT listing_result EQUAL 0)
      message(FATAL_ERROR "${program} could not list its tests (${listing_result}):\n"
                          "${listing}${listing_errors}")
    endif()
    file(WRITE "${tables_list}" "${listing}")
  endif()
  # Read as UTF-8: a parameter printed as text may hold any letter.
  file(STRINGS "${tables_list}" lines ENCODING UTF-8)

  # The listing gives each suite ("Suite." or "Prefix/Suite.") then its tests,
  # indented ("  Test" or "  Test/case"), both perhaps followed by "  # " and
  # the parameter, whose printing may go on in lines indented further. A
  # suite's plain tests leave out its parameterised ones, which have entries
  # of their own.
  set(tables)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*" "" line "${line}")
    if(line MATCHES "^  ([^ ].*)$")
      set(test_name "${CMAKE_MATCH_1}")
      if(test_name MATCHES "^([^/]+)/")
        set(table "${suite}${CMAKE_MATCH_1}")
        set(filter_${table} "${table}/*")
      else()
        string(REGEX REPLACE "\\.$" "" table "${suite}")
        set(filter_${table} "${suite}*-${suite}*/*")
      endif()
      if(NOT DEFINED cases_${table})
        list(APPEND tables "${table}")
        set(cases_${table} 0)
      endif()
      math(EXPR cases_${table} "${cases_${table}} + 1")
    elseif(line MATCHES "^([^ ].*)$")
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  foreach(table IN LISTS tables)
    set(name "${table}.${test_locale}")
    add_test("${name}" "${program}" "--gtest_filter=${filter_${table}}")
    set(table_properties ${properties})
    list(FIND table_properties TIMEOUT timeout_at)
    if(timeout_at GREATER -1)
      math(EXPR value_at "${timeout_at} + 1")
      list(GET table_properties ${value_at} case_timeout)
      math(EXPR table_timeout "${case_timeout} * ${cases_${table}}")
      list(REMOVE_AT table_properties ${value_at})
      list(INSERT table_properties ${value_at} ${table_timeout})
    endif()
    # The test program ends with 77 when every test it ran skipped itself.
    set_tests_properties("${name}" PROPERTIES
      ${table_properties}
      ENVIRONMENT "${environment}"
      FIXTURES_REQUIRED "locale.${test_locale}"
      SKIP_RETURN_CODE 77
      WORKING_DIRECTORY "${working_directory}")
  endforeach()
endfunction()
tromblo_add_table_tests()
