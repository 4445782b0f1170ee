# First step of every install from this build folder (see install_record
# in the top CMakeLists.txt): notes which of the folders the install writes
# into do not exist yet, so the uninstall target removes only those.
#   PENNYWIT_INSTALL_DIRS  the install destinations, relative to the prefix
set(_pw_created "")
foreach(_pw_dir IN LISTS PENNYWIT_INSTALL_DIRS)
  if(NOT IS_ABSOLUTE "${_pw_dir}")
    set(_pw_dir "${CMAKE_INSTALL_PREFIX}/${_pw_dir}")
  endif()
  # A relative DESTDIR is taken from the folder the install runs in.
  set(_pw_dir "$ENV{DESTDIR}${_pw_dir}")
  cmake_path(ABSOLUTE_PATH _pw_dir BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
  string(REGEX REPLACE "(.)/$" "\\1" _pw_dir "${_pw_dir}")
  while(NOT EXISTS "${_pw_dir}" AND NOT IS_SYMLINK "${_pw_dir}")
    list(APPEND _pw_created "${_pw_dir}")
    cmake_path(GET _pw_dir PARENT_PATH _pw_parent)
    if(_pw_parent STREQUAL _pw_dir)
      break()
    endif()
    set(_pw_dir "${_pw_parent}")
  endwhile()
endforeach()
list(REMOVE_DUPLICATES _pw_created)
