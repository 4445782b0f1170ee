# Last step of every install from this build folder: writes what it put
# where (with DESTDIR, unlike install_manifest.txt) into PENNYWIT_RECORD,
# for the uninstall target. cpack's own install into its staging folder is
# not recorded: it must not replace the record of a real install.
#   PENNYWIT_RECORD  the record file; _pw_created from install_begin.cmake
if("$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}" MATCHES "/_CPack_Packages/")
  return()
endif()

set(_pw_files "")
foreach(_pw_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  set(_pw_file "$ENV{DESTDIR}${_pw_file}")
  cmake_path(ABSOLUTE_PATH _pw_file BASE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" NORMALIZE)
  list(APPEND _pw_files "${_pw_file}")
endforeach()
list(REMOVE_DUPLICATES _pw_files)

# Folders an earlier install into the same place created stay this
# install's to remove, so installing twice and removing once leaves none.
set(_pw_dirs ${_pw_created})
if(EXISTS "${PENNYWIT_RECORD}")
  file(STRINGS "${PENNYWIT_RECORD}" _pw_old REGEX "^dir ")
  foreach(_pw_line IN LISTS _pw_old)
    string(SUBSTRING "${_pw_line}" 4 -1 _pw_dir)
    foreach(_pw_file IN LISTS _pw_files)
      string(FIND "${_pw_file}" "${_pw_dir}/" _pw_at)
      if(_pw_at EQUAL 0)
        list(APPEND _pw_dirs "${_pw_dir}")
        break()
      endif()
    endforeach()
  endforeach()
endif()
list(REMOVE_DUPLICATES _pw_dirs)

set(_pw_text "")
foreach(_pw_file IN LISTS _pw_files)
  string(APPEND _pw_text "file ${_pw_file}\n")
endforeach()
foreach(_pw_dir IN LISTS _pw_dirs)
  if(IS_DIRECTORY "${_pw_dir}")
    string(APPEND _pw_text "dir ${_pw_dir}\n")
  endif()
endforeach()
file(WRITE "${PENNYWIT_RECORD}.new" "${_pw_text}")
file(RENAME "${PENNYWIT_RECORD}.new" "${PENNYWIT_RECORD}")
