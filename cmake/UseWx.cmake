# wxWidgets' compile settings go onto the targets that use wx, never onto a
# folder: a folder-wide setting would also reach the std-only libraries
# beside them, which then could include a wx or GTK header unnoticed.
# Libraries pass the settings on to their users, whose headers see wx's.
function(lumo_use_wx target)
  find_package(wxWidgets REQUIRED COMPONENTS ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} SYSTEM ${scope} ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} ${scope} ${wxWidgets_DEFINITIONS}
                             $<$<CONFIG:Debug>:${wxWidgets_DEFINITIONS_DEBUG}>)
  target_compile_options(${target} ${scope} ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} ${scope} ${wxWidgets_LIBRARIES})
endfunction()
