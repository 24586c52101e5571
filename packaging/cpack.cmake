# The Debian package, velmora_<version>_amd64.deb, made by `cpack` in a
# Linux build tree from what `cmake --install` puts under /usr. Its
# dependencies are worked out from the installed binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora maintainers")
set(CPACK_PACKAGE_CONTACT "Velmora maintainers <maintainers@users.noreply.c-seed-e9e08810.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert 50 m mesh elevation data to MIF/MID or x,y,z text")
set(CPACK_PACKAGE_DESCRIPTION
"Velmora converts Japan's 50 m mesh elevation data, as laid out on its data
disc, into files a GIS can load: MapInfo points or squares (MIF/MID) or
longitude, latitude and elevation lines (x,y,z text), for the cells of a
rectangle of latitude and longitude.

This package holds the Japanese-language window (velmora) and the same
conversion on the command line (velmora-cli).")

# Install as `cmake --install --prefix /usr` does, under DESTDIR, so that the
# desktop entry names /usr/bin/velmora rather than the staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Directories 0755 and files 0644/0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
