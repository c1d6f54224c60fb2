# Copies the program's data files into the program folder.
#   KEEP:  files the program changes (settings, learners, results, problem sets): copied only
#          when absent, so a rebuild never overwrites what a user has changed.
#   ASSETS: files the program only reads: kept up to date with the source.
# Called as: cmake -DDEST=dir -DKEEP="a;b" -DASSETS="c;d" -P install_data.cmake
foreach(file IN LISTS KEEP)
    get_filename_component(name "${file}" NAME)
    if(NOT EXISTS "${DEST}/${name}")
        file(COPY "${file}" DESTINATION "${DEST}")
    endif()
endforeach()
foreach(file IN LISTS ASSETS)
    get_filename_component(name "${file}" NAME)
    file(COPY_FILE "${file}" "${DEST}/${name}" ONLY_IF_DIFFERENT)
endforeach()
