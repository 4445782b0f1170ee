# A probe that must not build: probe.cpp of the calling folder as the
# object library TARGET, with DEFINITION, linked to LINK. The test NAME
# builds it and passes when the build's output says PATTERN. The probes
# share one lock: each builds in the same build tree.
function(pennywit_refusal_probe target name link definition pattern)
  add_library(${target} OBJECT EXCLUDE_FROM_ALL probe.cpp)
  target_compile_definitions(${target} PRIVATE ${definition})
  target_link_libraries(${target} PRIVATE ${link})
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${target})
  set_tests_properties(${name} PROPERTIES
    PASS_REGULAR_EXPRESSION "${pattern}" RESOURCE_LOCK layer_probes LABELS layers)
endfunction()
