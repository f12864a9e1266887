# Gives the build folder a settings file with the standard laws when it has
# none; a "kest.ini" already there is the user's and stays as it is, and so
# does a symbolic link by that name, dangling or not (copying would write
# through it, or over the file it names).
# cmake -DSOURCE=<laws.dst> -DTARGET=<folder>/kest.ini -P FirstSettings.cmake
if(NOT EXISTS "${TARGET}" AND NOT IS_SYMLINK "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
